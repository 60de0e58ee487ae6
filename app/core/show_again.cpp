/*
 * Asks for a second show when the window is minimised, maximised or hidden.
 */
#include "app/core/show_again.h"

bool NeedsShowingAgain(const WindowShowState& state) { return state.iconic || state.zoomed || !state.visible; }
