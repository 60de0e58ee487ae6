// The colour page's slider handler, run for every trackbar notification.
#pragma once

void OnColourSliderMoved();
