// Reading and setting the panel's controls, each reached through the dialog that holds it with
// the remembered look-up. The setters change a control only when it does not already show what
// it should: the refresh runs on every slider move, and every change makes a control redraw (and
// a trackbar's redraw rebuilds the curve picture).
#pragma once

#include <windows.h>

#include <initializer_list>

// A control of the main dialog, of one of its pages, or of the given dialog (the main dialog
// while it is still being created, when UiState.mainDialog is not yet set).
HWND MainControl(int id);
HWND PageControl(int page, int id);
HWND DialogControl(HWND dialog, int id);

// The list's selected index, -1 for none.
long ListSelection(HWND list);
// An index the list does not hold clears its selection. Windows' CB_SETCURSEL does that itself
// for any index past the end; Wine's keeps the old selection.
void SelectListItem(HWND list, long item);

bool IsBoxChecked(HWND box);
void SetBoxChecked(HWND box, bool checked);

int TrackbarPosition(HWND trackbar);
void SetTrackbarPosition(HWND trackbar, int position);

// The display slot the colour page has selected now, read from its display list.
int CurrentDisplaySlot();

void ShowControls(std::initializer_list<HWND> controls, bool shown);
void SetControlEnabled(HWND control, bool enabled);
void SetLabelText(HWND label, const char* text);
