// The resolution, colour-depth and refresh-rate lists.
#pragma once

#include <windows.h>

void FillModeLists(HWND dialog);
