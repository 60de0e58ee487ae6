// The rotation and panel-scaling lists: their handlers, and their selections at load.
#pragma once

#include <windows.h>

#include <cstdint>

void OnRotationSelected();
void OnScalingSelected();

// Selects the rotation item for the stored size and configuration, and the scaling item for
// Compensation_4070400, enabling the scaling list unless that item is "Fix Scaling".
void SelectRotationAndScaling(HWND dialog, uint32_t displaySize, uint32_t rotationConfig, uint32_t compensation);
