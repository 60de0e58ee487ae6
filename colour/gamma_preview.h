// The selected display's gamma ramp and its curve picture.
#pragma once

void RebuildGammaRamp();
