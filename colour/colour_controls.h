// The colour page's slider handler, run for every trackbar notification.
#pragma once

void OnColourSliderMoved();

// settings3D.mode as the main dialog's custom check box and preset list stand for it.
void RederiveMode3D();
