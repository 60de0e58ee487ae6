// What the main dialog does for its own messages; the dialog procedure hands them over.
#pragma once

#include <windows.h>

constexpr UINT_PTR kPreviewTimerId = 123;
constexpr UINT kPreviewTimerDelayMs = 10;
// Posted once the dialog is first painted: what the first paint does not need is done when the
// message loop takes it.
constexpr UINT kAfterFirstPaintMessage = WM_APP + 3;

// The pages are created run by pageProcedure, the procedure that runs the dialog itself.
void OnMainDialogInit(HWND dialog, DLGPROC pageProcedure);
void OnMainDialogShown(HWND dialog);
void OnPreviewTimer(HWND dialog);
// What start-up leaves until after the first paint: the process-listing entry points (only a
// commit's restarts use them) and the follow of the store. Once: on kAfterFirstPaintMessage, or
// when a commit comes first (another program can send or post one before the message is taken).
void FinishStartUp(HWND dialog);
void OnMainDialogNotify(HWND dialog, WPARAM controlId, const NMHDR* header);
void OnMainDialogDestroyed();
