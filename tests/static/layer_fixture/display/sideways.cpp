// Includes another feature folder that is not a declared edge.
#include "colour/colour_controls.h"
#include "settings/ui_state.h"
