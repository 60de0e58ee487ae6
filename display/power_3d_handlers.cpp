/*
 * Carries the state of the 3D, power-plan and DPST controls into the shared DriverSettings working
 * copy. The handlers read the controls themselves, not a message argument, so they must run after
 * a control has taken its new state. Most list choices are stored as plain indexes, while
 * anisotropy, the plan and the DPST bit go through the rules in power_3d_rules, which turn away
 * stray items and keep foreign bits.
 */
#include "display/power_3d_handlers.h"

#include <windows.h>
#include <commctrl.h>

#include "display/core/power_3d_rules.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"

namespace {

long MainSelection(int list) { return ListSelection(MainControl(list)); }

}  // namespace

void SetDpstSliderRange() { SendMessageW(UiState.dpstSlider, TBM_SETRANGE, TRUE, MAKELPARAM(0, kDpstMaxPosition)); }

// Both controls are read each time, so clearing the custom box brings back the preset still
// selected in the list: with preset 2 selected, the mode goes from 3 to 2.
void RederiveMode3D() {
    const bool custom = IsBoxChecked(MainControl(IDC_MAIN_CUSTOM_3D_CHECK));
    DriverSettings.settings3D.mode = Mode3DFromControls(custom, ListSelection(UiState.presetCombo));
}

void OnPresetSelected() { DriverSettings.settings3D.mode = static_cast<int32_t>(ListSelection(UiState.presetCombo)); }

void OnCustom3DClicked() { RederiveMode3D(); }

void OnTextureQualitySelected() {
    DriverSettings.settings3D.textureQuality = MainSelection(IDC_MAIN_TEXTURE_QUALITY_LIST);
}

void OnAnisotropySelected() {
    // The result can be ignored: with nothing selected the call fails and the stored anisotropy
    // stays.
    AnisotropyForItem(MainSelection(IDC_MAIN_ANISOTROPY_LIST), &DriverSettings.settings3D.anisotropy);
}

void OnVertexProcessingSelected() {
    DriverSettings.settings3D.vertexProcessing = MainSelection(IDC_MAIN_VERTEX_PROCESSING_LIST);
}

void OnVSyncSelected() { DriverSettings.settings3D.vSync = MainSelection(IDC_MAIN_VSYNC_LIST); }

void OnPowerPlanSelected() {
    // Only item 0 means mains power; an empty selection (-1) counts as battery.
    const bool onBattery = MainSelection(IDC_MAIN_POWER_SOURCE_LIST) != 0;
    uint32_t& word = onBattery ? DriverSettings.DCPowerPolicyVersion : DriverSettings.ACPowerPolicyVersion;
    word = WithPowerPlan(word, MainSelection(IDC_MAIN_POWER_PLAN_LIST));
}

void OnDpstClicked() {
    const bool on = IsBoxChecked(MainControl(IDC_MAIN_DPST_CHECK));
    // Both words carry the DPST flag in the same bit and have to change together.
    DriverSettings.PowerDcPolicy = WithDpst(DriverSettings.PowerDcPolicy, on);
    DriverSettings.DCUserPreferencePolicy = WithDpst(DriverSettings.DCUserPreferencePolicy, on);
}
