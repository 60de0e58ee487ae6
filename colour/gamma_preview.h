// The selected display's gamma ramp and its curve picture on the colour page.
#pragma once

#include <windows.h>

// Recomputes gamma[slot] from colorEx[slot] for the display list's slot and shows a new picture.
// The picture is drawn at the window's scale (UiState.windowDpi). When the slot, its record, its
// ramp, the picture's size and the picture control's bitmap are all as the last full rebuild left
// them, the ramp and the picture stay as they are; the ramp is marked rebuilt either
// way.
void RebuildGammaRamp();

// The curve picture control made as large as the picture at UiState.windowDpi, where the
// template placed it.
void SizeCurvePicture();

// A bottom-up size x size DIB section of 32-bit pixels, and where its pixels are; null when it
// cannot be had.
HBITMAP CreateCurveBitmap(int size, void** pixels);

// Hands bitmap to the picture control and deletes the control's own previous copy, if it made
// one (common controls 6 copy bitmaps whose pixels carry alpha). justDeleted is the bitmap the
// caller already deleted, which the control may hand back.
void SetCurvePicture(HBITMAP bitmap, HBITMAP justDeleted);
