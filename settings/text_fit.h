// Fitting texts to their boxes. The templates' rectangles were laid out for one face's glyphs; in
// another face a label, check box or field may need more room than its template gives. Each such
// box is widened to the right from its template rectangle, just enough, into free space (see
// settings/core/text_room.h); where that is not enough, a one-line label ends with an ellipsis.
// Boxes of several lines and check boxes that cannot get enough stay as their templates have
// them, as do push buttons and group boxes. Nothing moves, and a text that fits is left alone.
#pragma once

#include <windows.h>

// Fits every label and check box of one dialog, each from its template rectangle, so a box grown
// for an earlier text shrinks back when its new text needs less.
void FitDialogTexts(HWND dialog);
// The main dialog and its three pages.
void FitPanelTexts(HWND mainDialog);
// Forgets the template widths the fit keeps for the dialog's controls (pixels of the scale they
// were fitted at) and takes back the ellipses it added, so that the next fit starts from the
// rectangles the controls now have.
void ForgetFittedWidths(HWND dialog);
