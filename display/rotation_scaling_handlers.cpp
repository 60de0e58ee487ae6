// The rotation and scaling handlers are not built yet.
#include "display/rotation_scaling_handlers.h"

void OnRotationSelected() {}

void OnScalingSelected() {}
