// Selecting a list item by index; see the header for why the index is checked.
#include "app/list_selection.h"

void SelectListItem(HWND list, long item) {
    const long count = static_cast<long>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    const long wanted = item >= 0 && item < count ? item : -1;
    // Setting the selection it already has would only redraw the list.
    if (SendMessageW(list, CB_GETCURSEL, 0, 0) != wanted) SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(wanted), 0);
}
