// The child control of a dialog with a given id, as GetDlgItem answers, looked up once.
#pragma once

#include <windows.h>

#include <vector>

// GetDlgItem asks the window manager for the dialog's whole child list on every call (a
// wineserver round trip under Wine, about 25 µs); the refresh and the curve rebuild, which run on
// every slider move and paint notification, address some thirty controls each time. The answer
// is remembered per dialog and id and checked before each use, so a destroyed control or dialog
// is never returned. Null when the dialog has no such child, or there is no dialog.
HWND DialogItem(HWND dialog, int id);
// The dialog's own controls in the window manager's order (the templates' order), taken in one
// walk and checked before each use: GetWindow's walk asks the wineserver at every step (some
// 55 µs a control under Wine). A dialog's controls are all made with it and never change.
const std::vector<HWND>& DialogChildren(HWND dialog);
