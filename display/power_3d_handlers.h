// Handlers of the 3D preset, the 3D options, the power plan and the power-saving controls. They
// change only the working copy; the routing refreshes the controls after the preset, custom and
// DPST ones, the option lists already show what they stored.
#pragma once

void OnPresetSelected();
void OnCustom3DClicked();
void OnTextureQualitySelected();
void OnAnisotropySelected();
void OnVertexProcessingSelected();
void OnVSyncSelected();
void OnPowerPlanSelected();
void OnDpstClicked();

// The DPST slider's range, set with redraw when the main dialog is created.
void SetDpstSliderRange();

// settings3D.mode as the main dialog's custom check box and preset list stand for it.
void RederiveMode3D();
