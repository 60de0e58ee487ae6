// Creating and showing the main dialog: what start-up does before the message loop.
#pragma once

#include <windows.h>

// Registers the common-control classes, stores the module instance, filters posted pointer
// messages on this thread, creates the dialog from its template and stores it as UiState.mainDialog. Null when the dialog could not be created.
HWND CreateMainDialog(HINSTANCE instance);

// Shows the dialog in its normal state, whatever show command the process was started with, paints
// it, and leaves what is left of start-up to a timer (kStartUpTimerId).
void ShowMainDialog(HWND dialog);
// The second step of that: on Windows the first ShowWindow of a process takes STARTUPINFO's show
// command, so a dialog the first call left iconic, zoomed or hidden is shown normally again.
void ShowNormallyAgainIfNeeded(HWND dialog);
