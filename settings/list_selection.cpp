// Selecting a list item by index; see the header for why the index is checked.
#include "settings/list_selection.h"

void SelectListItem(HWND list, long item) {
    // Setting the selection it already has would only redraw the list; a list's own selection is
    // always one of its items, so that case needs no count.
    const long current = static_cast<long>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    if (item >= 0 && item == current) return;
    const long count = static_cast<long>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    const long wanted = item >= 0 && item < count ? item : -1;
    if (wanted != current) SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(wanted), 0);
}
