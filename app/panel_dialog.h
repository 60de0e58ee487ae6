// The one dialog procedure of the main dialog and its three pages.
#pragma once

#include <windows.h>

INT_PTR CALLBACK PanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
