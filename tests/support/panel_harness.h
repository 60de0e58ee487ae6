// Creating the main dialog the way wWinMain does, pumping its messages, and starting each case
// from the zero state of a new process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Resets DriverSettings, UiState, the store's coverage and baseline, the commit's inputs and the
// scratch registry, then creates the dialog with the function wWinMain uses. The dialog is not
// shown. A commit's report is kept for ShownReports() instead of waiting in a message box.
// The screen mode prompt counts its full length again, and no prompt watch runs.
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

// A report a commit showed since the panel was created: its text, whether its owner was the main
// dialog, and whether that dialog still existed when it was shown.
struct ShownReport {
    std::wstring text;
    bool ownedByPanel;
    bool panelOpen;
};
const std::vector<ShownReport>& ShownReports();
