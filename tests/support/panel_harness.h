// Creating the main dialog the way wWinMain does, pumping its messages, and starting each case
// from the zero state of a new process.
#pragma once

#include <windows.h>

// Resets DriverSettings, UiState and the scratch registry, then creates the dialog with the
// function wWinMain uses. The dialog is not shown.
HWND CreatePanelForTest();
// Gives every list its number of items and selects item 0 where the label language does, with
// placeholder texts: the lists the label catalogue fills, for tests of the controls.
void FillListsForTest();

// Shows it as wWinMain does and lets the first messages (paint, preview timer) through.
void ShowPanelForTest(HWND dialog);
// The panel as the controls tests want it: created, its lists filled, shown. False if the
// dialog could not be created.
bool OpenPanelWithListsForTest();
// Destroys the dialog if it still exists and drops the quit message that follows.
void DestroyPanelForTest();

// Dispatches this thread's messages for the given time. Returns true if a WM_QUIT came by,
// with its exit code in *quitCode.
bool PumpMessages(DWORD milliseconds, WPARAM* quitCode = nullptr);

// True when the window itself carries WS_VISIBLE, whatever its parents.
bool HasVisibleStyle(HWND window);
