// The ramp and its picture are not built yet.
#include "colour/gamma_preview.h"

void RebuildGammaRamp() {}
