// Handlers of the 3D preset, the 3D options, the power plan and the power-saving controls.
#pragma once

void OnPresetSelected();
void OnCustom3DClicked();
void OnTextureQualitySelected();
void OnAnisotropySelected();
void OnVertexProcessingSelected();
void OnVSyncSelected();
void OnPowerPlanSelected();
void OnDpstClicked();
