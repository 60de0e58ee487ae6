// Selecting a list item by index; see the header for why the index is checked.
#include "app/list_selection.h"

void SelectListItem(HWND list, long item) {
    const long count = static_cast<long>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    SendMessageW(list, CB_SETCURSEL, item >= 0 && item < count ? static_cast<WPARAM>(item) : static_cast<WPARAM>(-1), 0);
}
