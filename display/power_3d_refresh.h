// The power and 3D controls of the main dialog, shown from the working copy.
#pragma once

// The DPST check box enabled on battery, its slider and labels shown when it is also checked, and
// the power plan of the chosen source.
void RefreshPowerControls();
// The custom box, the preset, the display mode list and the four options, enabled by the mode.
void Refresh3DControls();
