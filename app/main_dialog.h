// What the main dialog does for its own messages; the dialog procedure hands them over.
#pragma once

#include <windows.h>

constexpr UINT_PTR kPreviewTimerId = 123;
constexpr UINT kPreviewTimerDelayMs = 10;
// Posted once the dialog is first painted: what the first paint does not need is done then, once
// the message loop runs, before any click can reach the window (posted messages come before input).
constexpr UINT kAfterFirstPaintMessage = WM_APP + 3;

// The pages are created run by pageProcedure, the procedure that runs the dialog itself.
void OnMainDialogInit(HWND dialog, DLGPROC pageProcedure);
void OnMainDialogShown(HWND dialog);
void OnPreviewTimer(HWND dialog);
// The process-listing entry points (only a commit's restarts use them) and the follow of the store;
// once, whoever posts the message again.
void OnMainDialogPainted(HWND dialog);
void OnMainDialogNotify(HWND dialog, WPARAM controlId, const NMHDR* header);
void OnMainDialogDestroyed();
