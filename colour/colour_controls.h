// The colour page's slider handler, run for every trackbar notification.
#pragma once

#include <windows.h>

// trackbar is the notification's sender; only the colour page's own sliders write the record.
void OnColourSliderMoved(HWND trackbar);

// settings3D.mode as the main dialog's custom check box and preset list stand for it.
void RederiveMode3D();
