// Creating the main dialog the way wWinMain does, pumping its messages, and starting each case
// from the zero state of a new process.
#pragma once

#include <windows.h>

// Resets DriverSettings, UiState and the scratch registry, then creates the dialog with the
// function wWinMain uses. The dialog is not shown.
HWND CreatePanelForTest(void (*seed)() = nullptr);
// Shows it as wWinMain does and lets the first messages (paint, preview timer) through.
void ShowPanelForTest(HWND dialog);
// Created and shown, as the controls tests want it. False if the dialog could not be created.
bool OpenPanelForTest();
// The same on a store that seed fills after the reset, so that the panel loads it at creation.
bool OpenPanelOnStore(void (*seed)());
// Destroys the dialog if it still exists and drops the quit message that follows.
void DestroyPanelForTest();

// Dispatches this thread's messages for the given time. Returns true if a WM_QUIT came by,
// with its exit code in *quitCode.
bool PumpMessages(DWORD milliseconds, WPARAM* quitCode = nullptr);

// True when the window itself carries WS_VISIBLE, whatever its parents.
bool HasVisibleStyle(HWND window);
