// The one declared edge between feature folders.
#include "display/power_3d_handlers.h"
