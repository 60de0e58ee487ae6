// The one place where the power, 3D and colour working copy becomes what the user sees, in that
// order; each folder shows its own controls.
#include "app/control_refresh.h"

#include "colour/colour_refresh.h"
#include "display/power_3d_refresh.h"

void RefreshControls() {
    RefreshPowerControls();
    Refresh3DControls();
    RefreshColourControls();
}
