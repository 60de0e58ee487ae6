// Test-side lifecycle of the panel.
#include "tests/support/panel_harness.h"

#include "app/commit_report.h"
#include "app/main_dialog_start.h"
#include "app/mode_prompt.h"
#include "colour/core/store_coverage.h"
#include "settings/core/baseline_rule.h"
#include "settings/core/commit_inputs.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "tests/support/mode_prompt_watch.h"
#include "tests/support/scratch_registry.h"

namespace {

// Emptied when the next panel is created, not when one is destroyed, so a test can still read the
// reports after closing the panel.
std::vector<ShownReport> g_reports;

void KeepReport(HWND owner, const wchar_t* text) {
    // A null owner gives false for both flags. IsWindow is asked now because the dialog may be
    // gone by the time a test looks.
    g_reports.push_back({text, owner && owner == UiState.mainDialog, IsWindow(owner) != FALSE});
}

}  // namespace

HWND CreatePanelForTest(void (*seed)()) {
    DestroyPanelForTest();
    g_reports.clear();
    SetReportShower(KeepReport);
    SetModePromptSeconds(kModePromptSeconds);
    WhenModePromptShows(nullptr);
    DriverSettings = DriverSettingsRecord{};
    UiState = UiStateRecord{};
    StoreCoverage = StoreCoverageRecord{};
    StoreBaseline = StoreBaselineRecord{};
    CommitInputs = CommitInputsRecord{};
    ClearScratchRegistry();
    if (seed) seed();
    return CreateMainDialog(GetModuleHandleW(nullptr));
}

void ShowPanelForTest(HWND dialog) {
    ShowMainDialog(dialog);
    PumpMessages(100);
}

bool OpenPanelForTest() { return OpenPanelOnStore(nullptr); }

bool OpenPanelOnStore(void (*seed)()) {
    const HWND dialog = CreatePanelForTest(seed);
    if (!dialog) return false;
    ShowPanelForTest(dialog);
    return true;
}

const std::vector<ShownReport>& ShownReports() { return g_reports; }

void DestroyPanelForTest() {
    if (UiState.mainDialog && IsWindow(UiState.mainDialog)) DestroyWindow(UiState.mainDialog);
    PumpMessages(0);
}

bool PumpMessages(DWORD milliseconds, WPARAM* quitCode) {
    bool quit = false;
    // The unsigned difference from this start stays right when the tick count wraps. With 0
    // milliseconds the loop still drains the queue once.
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                if (quitCode) *quitCode = message.wParam;
                // The quit message is noted but not dispatched, and draining goes on behind it.
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (milliseconds) Sleep(5);
    } while (GetTickCount() - start < milliseconds);
    return quit;
}

bool HasVisibleStyle(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }
