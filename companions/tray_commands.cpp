// The tray program is started by full path from the companion directory; its window is found by
// class and title, as it registers them.
#include "companions/tray_commands.h"

#include "companions/companion_start.h"
#include "companions/core/tray_options.h"
#include "companions/process_search.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/message_wait.h"
#include "settings/store_baseline.h"
#include "settings/store_records.h"
#include "settings/ui_state.h"

namespace {

// 50 checks, 100 ms apart, wait about five seconds at most for the tray window.
constexpr int kStartChecks = 50;
constexpr DWORD kStartCheckIntervalMs = 100;

// The commit goes on to its next command only once the tray has answered or the bound has passed,
// so the tray receives the commands in the order they are given.
void SendTrayMessage(HWND trayWindow, UINT message, WPARAM wParam) {
    if (trayWindow) SendTakingMessages(trayWindow, message, wParam, kTrayAnswerTimeoutMs);
}

void StartTrayAndWaitForItsWindow() {
    StartCompanion(L"dadizoda.exe");
    for (int check = 0; check < kStartChecks; ++check) {
        WaitTakingMessages(kStartCheckIntervalMs);
        if (FindTrayWindow()) return;
    }
}

}  // namespace

void LoadTrayFlags() {
    for (int first = 0; first < kTrayFlagCount;) {
        int end = first + 1;
        while (end < kTrayFlagCount && SameStoreKey(kTrayFlagBoxes[end].value, kTrayFlagBoxes[first].value)) ++end;
        WithKeyForLoad(kTrayFlagBoxes[first].value, [first, end](HKEY key) {
            for (int i = first; i < end; ++i)
                SetBoxChecked(PageControl(kHotKeyPage, kTrayFlagBoxes[i].checkId), ReadStoreFlag(key, kTrayFlagBoxes[i].value) != 0);
        });
        first = end;
    }
}

HWND FindTrayWindow() { return FindWindowA("dadizodaClass", "dadizodaWindow"); }

void PostTrayCommand(HWND trayWindow, int command) {
    if (trayWindow) PostMessageW(trayWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void TakeTrayFlags(CommitInputsRecord& inputs) {
    for (const TrayFlagBox& box : kTrayFlagBoxes)
        inputs.checked[static_cast<int>(box.value)] = IsBoxChecked(PageControl(kHotKeyPage, box.checkId));
}

void CommitTrayIcon() {
    WithKeyForCommitStep(StoreValue::ShowTrayIcon, [](HKEY key) {
        const FlagCommit icon = CommitFlag(key, StoreValue::ShowTrayIcon);
        if (icon.stored < 0) return;
        const bool shown = icon.stored != 0;
        const bool running = FindProcessByName("dadizoda.exe", false) != 0;
        if (shown && !running) StartTrayAndWaitForItsWindow();
        if (!shown && running) SendTrayMessage(FindTrayWindow(), WM_CLOSE, 0);
    });
}

int CommitBalloons(HWND trayWindow) {
    int graphicsState = kNoStateWritten;
    WithKeyForCommitStep(StoreValue::ShowOptimalBalloon, [&](HKEY key) {
        const FlagCommit optimal = CommitFlag(key, StoreValue::ShowOptimalBalloon);
        if (optimal.stored >= 0) SendTrayMessage(trayWindow, WM_COMMAND, static_cast<WPARAM>(kOptimalBalloonOff - optimal.stored));
        const FlagCommit graphics = CommitFlag(key, StoreValue::ShowGraphicsBalloon);
        if (graphics.stored >= 0) PostTrayCommand(trayWindow, kGraphicsBalloonOff - graphics.stored);
        if (graphics.written) graphicsState = graphics.stored;
    });
    return graphicsState;
}

int CommitProfileWarning() {
    int state = kNoStateWritten;
    WithKeyForCommitStep(StoreValue::IsWarningEnabled, [&](HKEY key) {
        const FlagCommit warning = CommitFlag(key, StoreValue::IsWarningEnabled);
        if (warning.written) state = warning.stored;
    });
    return state;
}
