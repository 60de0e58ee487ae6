// The main dialog's big and small icons, loaded for the window's scale.
#pragma once

#include <windows.h>

// Loads the big and small icons for UiState.windowDpi from the panel's icon group, sets them with
// WM_SETICON, and destroys the icons they replace. Called again after a scale change.
void SetWindowIcons(HWND dialog);
// Each of the two alone: the small one is the caption's, which the first paint draws; the big one
// only the task switcher and the taskbar show, so start-up sets it after the first paint.
void SetSmallWindowIcon(HWND dialog);
void SetBigWindowIcon(HWND dialog);

// Takes the icons off the window and destroys them: at WM_DESTROY, once nothing shows them.
void ReleaseWindowIcons(HWND dialog);
