// The entry filter and the message dispatch; every case hands over to a named handler.
#include "app/panel_dialog.h"

#include "app/command_routing.h"
#include "app/commit_guard.h"
#include "app/dpi_rescale.h"
#include "app/main_dialog.h"
#include "app/posted_pointer_filter.h"
#include "app/store_follow.h"
#include "display/mode_lists.h"
#include "settings/controls.h"
#include "settings/ui_state.h"
#include "sysinfo/system_info_page.h"
#include "sysinfo/system_info_read.h"

namespace {

// Pages answer only their controls' WM_COMMAND and WM_HSCROLL. While the main dialog runs its own
// WM_INITDIALOG, mainDialog is still null, so nothing else is handled then either.
bool FilteredOut(HWND dialog, UINT message) {
    return UiState.pageTab && dialog != UiState.mainDialog && message != WM_COMMAND && message != WM_HSCROLL;
}

}  // namespace

INT_PTR CALLBACK PanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (FilteredOut(dialog, message)) return FALSE;
    // Before anything reads through lParam, the guard of a running commit included.
    if (PointerMessageFromAnotherThread(message)) return FALSE;
    if (HeldByRunningCommit(dialog, message, wParam, lParam)) return TRUE;

    switch (message) {
    case WM_INITDIALOG:
        // Only the main dialog gets here (pages are filtered out); its pages run this procedure too.
        OnMainDialogInit(dialog, PanelDialogProc);
        return TRUE;
    case WM_SHOWWINDOW:
        OnMainDialogShown(dialog);
        return TRUE;
    case WM_TIMER:
        if (wParam == kFollowTimerId)
            OnFollowTimer(dialog);
        else if (wParam == kStartUpTimerId)
            FinishStartUp(dialog);
        else
            OnPreviewTimer(dialog);
        return TRUE;
    case WM_NOTIFY:
        OnMainDialogNotify(dialog, wParam, reinterpret_cast<const NMHDR*>(lParam));
        return TRUE;
    case WM_COMMAND:
        return RouteCommand(LOWORD(wParam), HIWORD(wParam), CurrentDisplaySlot());
    case WM_HSCROLL:
        RouteTrackbarScroll(reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(dialog);
        return FALSE;
    case WM_DISPLAYCHANGE:
        OnDisplayChanged(dialog);
        return TRUE;
    case WM_DESTROY:
        OnMainDialogDestroyed();
        return TRUE;
    case kGetDpiScaledSizeMessage:
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT,
                          OnGetDpiScaledSize(dialog, static_cast<UINT>(wParam), reinterpret_cast<SIZE*>(lParam)));
        return TRUE;
    case WM_DPICHANGED:
        FinishStartUp(dialog);
        OnDpiChanged(dialog, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        return TRUE;
    case kStoreChangedMessage:
        OnStoreChanged(dialog);
        return TRUE;
    case kSystemInfoReadMessage:
        OnSystemInfoRead(lParam);
        return TRUE;
    default:
        return FALSE;
    }
}
