// Selecting a list item by index, the same on every implementation of the combo box.
#pragma once

#include <windows.h>

// An index the list does not hold clears its selection. Windows' CB_SETCURSEL does that itself
// for any index past the end; Wine's keeps the old selection.
void SelectListItem(HWND list, long item);
