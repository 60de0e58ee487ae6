// The panel's controls, read and set; see the header for why the setters look first.
#include "settings/controls.h"

#include <commctrl.h>

#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/dialog_items.h"
#include "settings/ui_state.h"

HWND MainControl(int id) { return DialogItem(UiState.mainDialog, id); }

HWND PageControl(int page, int id) { return DialogItem(UiState.pages[page], id); }

HWND DialogControl(HWND dialog, int id) { return DialogItem(dialog, id); }

long ListSelection(HWND list) { return static_cast<long>(SendMessageW(list, CB_GETCURSEL, 0, 0)); }

void SelectListItem(HWND list, long item) {
    // Setting the selection it already has would only redraw the list; a list's own selection is
    // always one of its items, so that case needs no count.
    const long current = ListSelection(list);
    if (item >= 0 && item == current) return;
    const long count = static_cast<long>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    const long wanted = item >= 0 && item < count ? item : -1;
    if (wanted != current) SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(wanted), 0);
}

int CurrentDisplaySlot() {
    // Before the pages exist the lookup fails and CB_GETCURSEL is never sent; that is slot 0 too.
    const HWND list = PageControl(kColorPage, IDC_COLOR_DISPLAY_LIST);
    return DisplaySlotFromSelection(list ? ListSelection(list) : -1);
}

bool IsBoxChecked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetBoxChecked(HWND box, bool checked) { SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0); }

int TrackbarPosition(HWND trackbar) { return static_cast<int>(SendMessageW(trackbar, TBM_GETPOS, 0, 0)); }

void SetTrackbarPosition(HWND trackbar, int position) {
    if (TrackbarPosition(trackbar) != position) SendMessageW(trackbar, TBM_SETPOS, TRUE, position);
}

void ShowControls(std::initializer_list<HWND> controls, bool shown) {
    for (HWND control : controls)
        if (((GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0) != shown) ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
}

// Disabling a disabled control still sends it WM_CANCELMODE and asks the window manager.
void SetControlEnabled(HWND control, bool enabled) {
    if ((IsWindowEnabled(control) != FALSE) != enabled) EnableWindow(control, enabled);
}

void SetLabelText(HWND label, const char* text) {
    char shown[64];
    if (GetWindowTextA(label, shown, sizeof shown) < static_cast<int>(sizeof shown) - 1 && lstrcmpA(shown, text) == 0) return;
    SetWindowTextA(label, text);
}
