// Fitting texts to their boxes. The templates' rectangles were laid out for one face's glyphs; in
// another face a label, check box or field may need more room than its template gives. Each such
// box is widened to the right from its template rectangle, just enough, into free space (see
// settings/core/text_room.h); where that is not enough, a one-line label or a check box takes
// all the room there is and a one-line label ends with an ellipsis. Boxes of several lines that
// cannot get enough stay as their templates have them, as do push buttons and group boxes.
// Nothing moves, and a text that fits is left alone.
#pragma once

#include <windows.h>

// Fits every label and check box of one dialog, each from its template rectangle, so a box grown
// for an earlier text shrinks back when its new text needs less.
void FitDialogTexts(HWND dialog);
// Forgets the template widths that the fit keeps for one dialog's controls, and the ellipses it
// added, so that the next fit takes each control's rectangle then as its template: after a scale
// change, once every control is placed from its template in the new scale's pixels.
void ForgetFittedWidths(HWND dialog);
// The main dialog and the pages made so far.
void FitPanelTexts(HWND mainDialog);
