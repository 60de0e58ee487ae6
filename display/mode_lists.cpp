// The screen-mode lists are not filled yet.
#include "display/mode_lists.h"

void FillModeLists(HWND) {}
