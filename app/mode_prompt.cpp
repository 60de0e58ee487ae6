// The countdown runs from a deadline, not from counted ticks: a timer message comes late when the
// thread is busy, and never early.
#include "app/mode_prompt.h"

#include "app/core/label_catalogue.h"
#include "display/mode_lists.h"
#include "resources/core/resource.h"
#include "settings/text_fit.h"
#include "settings/ui_state.h"

namespace {

constexpr UINT_PTR kCountdownTimer = 1;
constexpr UINT kTickMs = 250;  // a second's change shows within a quarter of a second

int g_seconds = kModePromptSeconds;
ULONGLONG g_deadline = 0;
HWND g_owner = nullptr;

const wchar_t* InPanelLanguage(const ItemText& text) { return UiState.japaneseUi ? text.japanese : text.english; }

// Whole seconds left, rounded up: the line says 15 until a full second has gone.
int SecondsLeft() {
    const ULONGLONG now = GetTickCount64();
    return now >= g_deadline ? 0 : static_cast<int>((g_deadline - now + 999) / 1000);
}

void ShowSecondsLeft(HWND prompt, int seconds) {
    wchar_t line[160];
    if (seconds == 1)
        lstrcpynW(line, InPanelLanguage(kModePromptCountdownLastSecond), static_cast<int>(sizeof line / sizeof line[0]));
    else
        wsprintfW(line, InPanelLanguage(kModePromptCountdown), seconds);
    SetDlgItemTextW(prompt, IDC_MODE_PROMPT_COUNTDOWN, line);
    FitDialogTexts(prompt);
}

void OnPromptInit(HWND prompt) {
    wchar_t caption[128] = {};
    GetWindowTextW(g_owner, caption, static_cast<int>(sizeof caption / sizeof caption[0]));
    SetWindowTextW(prompt, caption);
    for (int i = 0; i < kModePromptTextsCount; ++i)
        SetDlgItemTextW(prompt, kModePromptTexts[i].controlId, InPanelLanguage(kModePromptTexts[i].text));
    g_deadline = GetTickCount64() + static_cast<ULONGLONG>(g_seconds) * 1000;
    ShowSecondsLeft(prompt, g_seconds);
    SetTimer(prompt, kCountdownTimer, kTickMs, nullptr);
    SetFocus(GetDlgItem(prompt, IDC_MODE_PROMPT_REVERT));
}

void OnCountdownTick(HWND prompt) {
    const int seconds = SecondsLeft();
    if (seconds == 0) {
        EndDialog(prompt, IDC_MODE_PROMPT_REVERT);
        return;
    }
    ShowSecondsLeft(prompt, seconds);
}

// Only Keep keeps: Revert, Esc and the close box come as IDCANCEL, Enter as the default button's
// id, and anything else another program sends is taken as no answer to the question.
void OnPromptCommand(HWND prompt, int id) {
    if (id == IDC_MODE_PROMPT_KEEP || id == IDC_MODE_PROMPT_REVERT) EndDialog(prompt, id);
}

INT_PTR CALLBACK ModePromptProc(HWND prompt, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        OnPromptInit(prompt);
        return FALSE;  // the focus is set: Revert
    case WM_TIMER:
        if (wParam == kCountdownTimer) OnCountdownTick(prompt);
        return TRUE;
    case WM_COMMAND:
        OnPromptCommand(prompt, LOWORD(wParam));
        return TRUE;
    case WM_QUERYENDSESSION:
        // The mode was never stored: nothing is lost when the session ends now.
        SetWindowLongPtrW(prompt, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_ENDSESSION:
        // The process may end as soon as this returns: back to the lasting mode first.
        if (wParam) {
            RevertDisplayMode(g_owner);
            EndDialog(prompt, IDC_MODE_PROMPT_REVERT);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool AskToKeepMode(HWND owner) {
    g_owner = owner;
    // The commit has disabled the window. The dialog manager disables an enabled owner itself and
    // enables it again before the prompt goes, so that the owner, not another program, is
    // activated then; the commit's disabled look comes back after.
    EnableWindow(owner, TRUE);
    const INT_PTR answer =
        DialogBoxParamW(UiState.moduleInstance, MAKEINTRESOURCEW(IDD_MODE_PROMPT), owner, ModePromptProc, 0);
    EnableWindow(owner, FALSE);
    return answer == IDC_MODE_PROMPT_KEEP;
}

void SetModePromptSeconds(int seconds) { g_seconds = seconds > 0 ? seconds : kModePromptSeconds; }
