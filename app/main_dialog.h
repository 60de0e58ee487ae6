// What the main dialog does for its own messages; the dialog procedure hands them over.
#pragma once

#include <windows.h>

constexpr UINT_PTR kPreviewTimerId = 123;
constexpr UINT kPreviewTimerDelayMs = 10;
// Set once the dialog is first painted: what the first paint does not need is done when the
// message loop is idle, after the input and the messages that came first (a timer's message is
// the last a loop takes).
constexpr UINT_PTR kStartUpTimerId = 125;
constexpr UINT kStartUpTimerDelayMs = USER_TIMER_MINIMUM;

// The pages are created run by pageProcedure, the procedure that runs the dialog itself.
void OnMainDialogInit(HWND dialog, DLGPROC pageProcedure);
void OnMainDialogShown(HWND dialog);
void OnPreviewTimer(HWND dialog);
// What start-up leaves until after the first paint: the system information page, the big icon
// (the task switcher's), the process-listing entry points (only a commit's restarts use them) and
// the follow of the store. Once: on kStartUpTimerId, or when a commit, a page change or a scale
// change comes first (input, and what another program sends or posts, is taken before the timer).
void FinishStartUp(HWND dialog);
void OnMainDialogNotify(HWND dialog, WPARAM controlId, const NMHDR* header);
void OnMainDialogDestroyed();
