// The notifications go to the control's parent, the way the control itself sends them.
#include "tests/support/control_access.h"

#include <commctrl.h>

#include "settings/ui_state.h"

HWND MainItem(int id) { return GetDlgItem(UiState.mainDialog, id); }
HWND PageItem(int page, int id) { return GetDlgItem(UiState.pages[page], id); }

// Gives CB_ERR, which is -1, when nothing is selected.
long SelectionOf(HWND list) { return static_cast<long>(SendMessageW(list, CB_GETCURSEL, 0, 0)); }
bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

std::string TextOf(HWND window) {
    // The zero fill leaves an empty string if the call fails; a text over 255 characters is cut
    // there.
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

void PickItem(HWND list, long item) {
    // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so without the WM_COMMAND the dialog would
    // not hear of the pick.
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

void ClickCheck(HWND button, bool checked) {
    SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

void MoveSlider(HWND slider, int position) {
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    // The position travels in the high word, so it has to fit in 16 bits here, though TBM_SETPOS
    // takes a full int.
    SendMessageW(GetParent(slider), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(slider));
}
