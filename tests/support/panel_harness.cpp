// Test-side lifecycle of the panel.
#include "tests/support/panel_harness.h"

#include "app/main_dialog.h"
#include "resources/resource.h"
#include "settings/driver_settings.h"
#include "settings/ui_state.h"
#include "tests/support/scratch_registry.h"

HWND CreatePanelForTest() {
    DestroyPanelForTest();
    DriverSettings = DriverSettingsRecord{};
    UiState = UiStateRecord{};
    ClearScratchRegistry();
    return CreateMainDialog(GetModuleHandleW(nullptr));
}

void FillListsForTest() {
    const struct {
        HWND dialog;
        int list;
        int items;
        bool selectFirst;
    } lists[] = {
        {UiState.mainDialog, IDC_MAIN_POWER_SOURCE_LIST, 2, true},
        {UiState.mainDialog, IDC_MAIN_PRESET_LIST, 3, false},
        {UiState.mainDialog, IDC_MAIN_POWER_PLAN_LIST, 3, false},
        {UiState.mainDialog, IDC_MAIN_ROTATION_LIST, 4, false},
        {UiState.mainDialog, IDC_MAIN_TEXTURE_QUALITY_LIST, 3, false},
        {UiState.mainDialog, IDC_MAIN_ANISOTROPY_LIST, 5, false},
        {UiState.mainDialog, IDC_MAIN_VERTEX_PROCESSING_LIST, 3, false},
        {UiState.mainDialog, IDC_MAIN_SCALING_LIST, 4, false},
        {UiState.mainDialog, IDC_MAIN_VSYNC_LIST, 3, false},
        {UiState.pages[kColorPage], IDC_COLOR_DISPLAY_LIST, 2, true},
        {UiState.pages[kColorPage], IDC_COLOR_CHANNEL_LIST, 4, true},
        {UiState.pages[kHotKeyPage], IDC_HOTKEY_DISPLAY_MODE_LIST, 4, false},
    };
    for (const auto& list : lists) {
        const HWND control = GetDlgItem(list.dialog, list.list);
        SendMessageW(control, CB_RESETCONTENT, 0, 0);
        for (int i = 0; i < list.items; ++i) {
            wchar_t text[16];
            wsprintfW(text, L"item %d", i);
            SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        if (list.selectFirst) SendMessageW(control, CB_SETCURSEL, 0, 0);
    }
}

void ShowPanelForTest(HWND dialog) {
    ShowMainDialog(dialog);
    PumpMessages(100);
}

bool OpenPanelWithListsForTest() {
    const HWND dialog = CreatePanelForTest();
    if (!dialog) return false;
    FillListsForTest();
    ShowPanelForTest(dialog);
    return true;
}

void DestroyPanelForTest() {
    if (UiState.mainDialog && IsWindow(UiState.mainDialog)) DestroyWindow(UiState.mainDialog);
    PumpMessages(0);
}

bool PumpMessages(DWORD milliseconds, WPARAM* quitCode) {
    bool quit = false;
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                if (quitCode) *quitCode = message.wParam;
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
