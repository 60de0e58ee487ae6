// Creating and showing the main dialog, and what the main dialog does for its own messages.
#pragma once

#include <windows.h>

constexpr UINT_PTR kPreviewTimerId = 123;
constexpr UINT kPreviewTimerDelayMs = 10;

// Registers the common-control classes, stores the module instance, filters posted pointer
// messages on this thread, creates the dialog from its template and stores it as UiState.mainDialog. Null when the dialog could not be created.
HWND CreateMainDialog(HINSTANCE instance);

// Shows the dialog in its normal state, whatever show command the process was started with, and
// once it is painted starts following the store.
void ShowMainDialog(HWND dialog);
// The second step of that: on Windows the first ShowWindow of a process takes STARTUPINFO's show
// command, so a dialog the first call left iconic, zoomed or hidden is shown normally again.
void ShowNormallyAgainIfNeeded(HWND dialog);

void OnMainDialogInit(HWND dialog);
void OnMainDialogShown(HWND dialog);
void OnPreviewTimer(HWND dialog);
void OnMainDialogNotify(HWND dialog, WPARAM controlId, const NMHDR* header);
void OnMainDialogDestroyed();
