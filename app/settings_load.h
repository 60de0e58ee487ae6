// Reading the driver store into the working copy and the controls.
#pragma once

#include <windows.h>

// dialog is the main dialog, passed in because UiState.mainDialog is not set during its creation.
void LoadSettings(HWND dialog);
