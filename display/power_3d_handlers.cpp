// The 3D and power handlers change only the working copy; the preset, custom and DPST ones then
// refresh, the option lists already show what they stored.
#include "display/power_3d_handlers.h"

#include <windows.h>

#include "colour/colour_controls.h"
#include "display/core/power_3d_rules.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/refresh.h"
#include "settings/ui_state.h"

namespace {

long MainSelection(int list) {
    return static_cast<long>(SendDlgItemMessageW(UiState.mainDialog, list, CB_GETCURSEL, 0, 0));
}

}  // namespace

void OnPresetSelected() {
    DriverSettings.settings3D.mode = static_cast<int32_t>(SendMessageW(UiState.presetCombo, CB_GETCURSEL, 0, 0));
    RefreshControls();
}

void OnCustom3DClicked() {
    RederiveMode3D();
    RefreshControls();
}

void OnTextureQualitySelected() {
    DriverSettings.settings3D.textureQuality = MainSelection(IDC_MAIN_TEXTURE_QUALITY_LIST);
}

void OnAnisotropySelected() {
    AnisotropyForItem(MainSelection(IDC_MAIN_ANISOTROPY_LIST), &DriverSettings.settings3D.anisotropy);
}

void OnVertexProcessingSelected() {
    DriverSettings.settings3D.vertexProcessing = MainSelection(IDC_MAIN_VERTEX_PROCESSING_LIST);
}

void OnVSyncSelected() { DriverSettings.settings3D.vSync = MainSelection(IDC_MAIN_VSYNC_LIST); }

void OnPowerPlanSelected() {
    const bool onBattery = MainSelection(IDC_MAIN_POWER_SOURCE_LIST) != 0;
    uint32_t& word = onBattery ? DriverSettings.DCPowerPolicyVersion : DriverSettings.ACPowerPolicyVersion;
    word = WithPowerPlan(word, MainSelection(IDC_MAIN_POWER_PLAN_LIST));
}

void OnDpstClicked() {
    const bool on = SendDlgItemMessageW(UiState.mainDialog, IDC_MAIN_DPST_CHECK, BM_GETCHECK, 0, 0) == BST_CHECKED;
    DriverSettings.PowerDcPolicy = WithDpst(DriverSettings.PowerDcPolicy, on);
    DriverSettings.DCUserPreferencePolicy = WithDpst(DriverSettings.DCUserPreferencePolicy, on);
    RefreshControls();
}
