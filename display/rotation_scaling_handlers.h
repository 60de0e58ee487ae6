// Handlers of the rotation and panel-scaling lists.
#pragma once

void OnRotationSelected();
void OnScalingSelected();
