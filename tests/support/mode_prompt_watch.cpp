// A thread timer: its WM_TIMER has no window, so any loop of this thread that dispatches runs it.
#include "tests/support/mode_prompt_watch.h"

#include "settings/ui_state.h"

namespace {

void (*g_act)(HWND) = nullptr;
UINT_PTR g_timer = 0;
HWND g_lastPrompt = nullptr;
int g_seen = 0;

BOOL CALLBACK FindPrompt(HWND window, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (GetWindow(window, GW_OWNER) != UiState.mainDialog || lstrcmpW(className, L"#32770") != 0 || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void CALLBACK OnWatchTick(HWND, UINT, UINT_PTR, DWORD) {
    const HWND prompt = ModePromptWindow();
    if (!prompt || prompt == g_lastPrompt || !g_act) return;
    g_lastPrompt = prompt;
    ++g_seen;
    g_act(prompt);
}

}  // namespace

HWND ModePromptWindow() {
    if (!UiState.mainDialog) return nullptr;
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindPrompt, reinterpret_cast<LPARAM>(&found));
    return found;
}

void WhenModePromptShows(void (*act)(HWND prompt)) {
    g_act = act;
    g_lastPrompt = nullptr;
    g_seen = 0;
    if (act && !g_timer) g_timer = SetTimer(nullptr, 0, 20, OnWatchTick);
    if (!act && g_timer) {
        KillTimer(nullptr, g_timer);
        g_timer = 0;
    }
}

int ModePromptsSeen() { return g_seen; }

void ClickPromptButton(HWND prompt, int id) { SendMessageW(GetDlgItem(prompt, id), BM_CLICK, 0, 0); }
