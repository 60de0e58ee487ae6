// The resolution, colour-depth and refresh-rate lists, and the mode change they ask for.
#pragma once

#include <windows.h>

#include "display/core/mode_request.h"

// Every distinct value of every mode the desktop's display reports, in the order first met, with
// the mode in use selected. Called once, while the main dialog is set up.
void FillModeLists(HWND dialog);

// Asks Windows for the mode of the three selections, also as the display's lasting mode. What
// to tell the user: Unreported when the mode was set or the request asked for the mode in use.
ModeAnswer ApplyDisplayMode(HWND dialog);
