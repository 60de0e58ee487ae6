// The shutdown block reason calls are looked up by name: Windows has them since Vista, Wine 8
// fails the first (error 120) and lacks the query.
#include "app/commit_guard.h"

#include <commctrl.h>

#include "app/core/label_catalogue.h"
#include "app/dpi_rescale.h"
#include "settings/message_wait.h"
#include "settings/ui_state.h"

namespace {

using CreateReason = BOOL(WINAPI*)(HWND, LPCWSTR);
using DestroyReason = BOOL(WINAPI*)(HWND);

// Null when user32.dll has no such export, so callers test the result before calling. The module
// is already loaded, and GetModuleHandleW adds no reference, so there is nothing to free.
template <typename Function>
Function User32Function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// Set even where the create call is absent or fails: it tells that store steps run, not that
// Windows took the reason.
const wchar_t* g_blockReason = nullptr;

// A dialog procedure's return value says only whether the message was handled; the result itself
// travels through DWLP_MSGRESULT.
void Answer(HWND dialog, LRESULT result) { SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result); }

}  // namespace

void BeginCommit(HWND dialog) {
    UiState.commit.running = true;
    UiState.commit.storeSteps = true;
    UiState.commit.closeHeld = false;
    UiState.commit.scaleChangeHeld = false;
    UiState.commit.tabBeforeCommit = SendMessageW(UiState.pageTab, TCM_GETCURSEL, 0, 0);
    // Read before the window is disabled, because disabling it can take the focus away.
    UiState.commit.focusBefore = GetFocus();
    EnableWindow(dialog, FALSE);
    g_blockReason = UiState.japaneseUi ? kCommitBlockReason.japanese : kCommitBlockReason.english;
    if (const auto create = User32Function<CreateReason>("ShutdownBlockReasonCreate")) create(dialog, g_blockReason);
}

// The storeSteps flag makes a second call do nothing, so EndCommit can call this whether or not it
// already ran.
void EndCommitStoreSteps(HWND dialog) {
    if (!UiState.commit.storeSteps) return;
    UiState.commit.storeSteps = false;
    if (const auto destroy = User32Function<DestroyReason>("ShutdownBlockReasonDestroy")) destroy(dialog);
    g_blockReason = nullptr;
}

void EndCommit(HWND dialog) {
    EndCommitStoreSteps(dialog);
    UiState.commit.running = false;
    DropQueuedInput();
    // The page's change was refused; Wine's tab moves its selection all the same.
    if (SendMessageW(UiState.pageTab, TCM_GETCURSEL, 0, 0) != UiState.commit.tabBeforeCommit)
        SendMessageW(UiState.pageTab, TCM_SETCURSEL, static_cast<WPARAM>(UiState.commit.tabBeforeCommit), 0);
    // Only after the queued input is dropped; otherwise clicks made during the commit would reach
    // the enabled window.
    EnableWindow(dialog, TRUE);
    // Only into the active window: a panel the user left meanwhile is not brought back.
    const HWND focus = UiState.commit.focusBefore;
    if (focus && IsWindow(focus) && GetActiveWindow() == dialog && GetFocus() != focus) SetFocus(focus);
    if (UiState.commit.scaleChangeHeld) {
        UiState.commit.scaleChangeHeld = false;
        OnDpiChanged(dialog, UiState.commit.heldDpi, UiState.commit.heldDpiRect);
    }
}

// False leaves the message to its ordinary handling.
bool HeldByRunningCommit(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!UiState.commit.running) return false;
    switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_SHOWWINDOW:
    case WM_TIMER:
        return true;
    case WM_NOTIFY:
        // TRUE is what makes a tab control refuse the change of page; other notifications get 0.
        Answer(dialog, reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGING ? TRUE : 0);
        return true;
    case WM_CLOSE:
    case WM_DESTROY:
        // EndCommit leaves this flag set, so it can still be read afterwards; the next BeginCommit
        // clears it.
        UiState.commit.closeHeld = true;
        return true;
    case WM_DPICHANGED:
        UiState.commit.scaleChangeHeld = true;
        UiState.commit.heldDpi = LOWORD(wParam);
        // Copied, since the pointer in lParam is good only during this message. A later scale
        // change overwrites both values.
        UiState.commit.heldDpiRect = *reinterpret_cast<const RECT*>(lParam);
        Answer(dialog, 0);
        return true;
    case WM_QUERYENDSESSION:
        if (!UiState.commit.storeSteps) return false;
        Answer(dialog, FALSE);
        return true;
    default:
        return false;
    }
}

const wchar_t* CommitBlockReason() { return g_blockReason; }
