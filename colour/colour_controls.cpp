// The slider handler is not built yet.
#include "colour/colour_controls.h"

void OnColourSliderMoved() {}
