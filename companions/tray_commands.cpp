// The tray program is started by full path from the companion directory; its window is found by
// class and title, as it registers them.
#include "companions/tray_commands.h"

#include <cstring>

#include "companions/companion_directory.h"
#include "companions/core/tray_options.h"
#include "companions/process_search.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/message_wait.h"
#include "settings/store_records.h"
#include "settings/ui_state.h"

namespace {

constexpr int kStartChecks = 50;
constexpr DWORD kStartCheckIntervalMs = 100;

DWORD WriteCheckState(HKEY key, StoreValue value, int id) {
    const DWORD state = IsBoxChecked(PageControl(kHotKeyPage, id)) ? 1 : 0;
    WriteStoreDword(key, value, state);
    return state;
}

bool SameKey(StoreValue a, StoreValue b) {
    return StoreEntryFor(a).hive == StoreEntryFor(b).hive &&
           std::strcmp(StoreEntryFor(a).keyPath, StoreEntryFor(b).keyPath) == 0;
}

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
        while (end < kTrayFlagCount && SameKey(kTrayFlagBoxes[end].value, kTrayFlagBoxes[first].value)) ++end;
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

void CommitTrayIcon() {
    WithKeyForCommit(StoreValue::ShowTrayIcon, [](HKEY key) {
        const bool shown = WriteCheckState(key, StoreValue::ShowTrayIcon, IDC_HOTKEY_TRAY_ICON_CHECK) != 0;
        const bool running = FindProcessByName("dadizoda.exe", false) != 0;
        if (shown && !running) StartTrayAndWaitForItsWindow();
        if (!shown && running) SendTrayMessage(FindTrayWindow(), WM_CLOSE, 0);
    });
}

int CommitBalloons(HWND trayWindow) {
    int graphicsState = kKeyNotOpened;
    WithKeyForCommit(StoreValue::ShowOptimalBalloon, [&](HKEY key) {
        const DWORD optimal = WriteCheckState(key, StoreValue::ShowOptimalBalloon, IDC_HOTKEY_OPTIMAL_BALLOON_CHECK);
        SendTrayMessage(trayWindow, WM_COMMAND, kOptimalBalloonOff - optimal);
        const DWORD graphics = WriteCheckState(key, StoreValue::ShowGraphicsBalloon, IDC_HOTKEY_BALLOON_CHECK);
        PostTrayCommand(trayWindow, static_cast<int>(kGraphicsBalloonOff - graphics));
        graphicsState = static_cast<int>(graphics);
    });
    return graphicsState;
}

int CommitProfileWarning() {
    int state = kKeyNotOpened;
    WithKeyForCommit(StoreValue::IsWarningEnabled, [&](HKEY key) {
        state = static_cast<int>(WriteCheckState(key, StoreValue::IsWarningEnabled, IDC_HOTKEY_PROFILE_WARNING_CHECK));
    });
    return state;
}
