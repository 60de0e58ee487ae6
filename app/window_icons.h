// The main window's title-bar and task-bar icons.
#pragma once

#include <windows.h>

// Sets the window's large and small icons from the icon resource.
void SetWindowIcons(HWND dialog);
