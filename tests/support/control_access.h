// Short ways for tests to read and drive the panel's controls with real messages.
#pragma once

#include <windows.h>

#include <string>

HWND MainItem(int id);
HWND PageItem(int page, int id);

long SelectionOf(HWND list);
bool IsChecked(HWND button);
std::string TextOf(HWND window);

// CB_SETCURSEL, then CBN_SELCHANGE to the list's dialog, as a user's pick sends it.
void PickItem(HWND list, long item);
// BM_SETCHECK, then BN_CLICKED to the button's dialog.
void ClickCheck(HWND button, bool checked);
// TBM_SETPOS, then WM_HSCROLL to the trackbar's dialog.
void MoveSlider(HWND slider, int position);
