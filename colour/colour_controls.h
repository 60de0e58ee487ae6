// The colour page's slider handler, run for every trackbar notification.
#pragma once

#include <windows.h>

// The five sliders' ranges, set with redraw when the main dialog is created.
void SetColourSliderRanges();

// Re-derives the 3D mode and, when trackbar (the notification's sender) is one of the colour
// page's own sliders, writes their positions into the chosen display's record. The routing then
// refreshes the controls and rebuilds the curve.
void OnColourSliderMoved(HWND trackbar);
