// The 3D and power handlers are not built yet.
#include "display/power_3d_handlers.h"

void OnPresetSelected() {}
void OnCustom3DClicked() {}
void OnTextureQualitySelected() {}
void OnAnisotropySelected() {}
void OnVertexProcessingSelected() {}
void OnVSyncSelected() {}
void OnPowerPlanSelected() {}
void OnDpstClicked() {}
