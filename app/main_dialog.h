// What the main dialog does for its own messages; the dialog procedure hands them over.
#pragma once

#include <windows.h>

constexpr UINT_PTR kPreviewTimerId = 123;
constexpr UINT kPreviewTimerDelayMs = 10;

// The pages are created run by pageProcedure, the procedure that runs the dialog itself.
void OnMainDialogInit(HWND dialog, DLGPROC pageProcedure);
void OnMainDialogShown(HWND dialog);
void OnPreviewTimer(HWND dialog);
void OnMainDialogNotify(HWND dialog, WPARAM controlId, const NMHDR* header);
void OnMainDialogDestroyed();
