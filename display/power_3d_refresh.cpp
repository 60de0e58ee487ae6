// Every control is reached through UiState, whichever dialog's message led here.
#include "display/power_3d_refresh.h"

#include "display/core/power_3d_rules.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"

void RefreshPowerControls() {
    // The same test as in OnPowerPlanSelected, so the plan shown and the plan edited belong to the
    // same word. An empty selection counts as battery in both.
    const bool onBattery = ListSelection(MainControl(IDC_MAIN_POWER_SOURCE_LIST)) != 0;
    // The state comes from the check box, not from PowerDcPolicy, so the box must be up to date
    // before this runs.
    const bool dpstChecked = IsBoxChecked(MainControl(IDC_MAIN_DPST_CHECK));
    SetControlEnabled(MainControl(IDC_MAIN_DPST_CHECK), onBattery);
    // On mains power the slider and its labels are hidden even if the box is still checked.
    ShowControls({UiState.dpstSlider, MainControl(IDC_MAIN_DPST_LEFT_LABEL), MainControl(IDC_MAIN_DPST_RIGHT_LABEL)},
                 onBattery && dpstChecked);
    const uint32_t word = onBattery ? DriverSettings.DCPowerPolicyVersion : DriverSettings.ACPowerPolicyVersion;
    SelectListItem(MainControl(IDC_MAIN_POWER_PLAN_LIST), PowerPlanItem(word));
}

void Refresh3DControls() {
    const Settings3D& settings = DriverSettings.settings3D;
    const bool custom = settings.mode == kCustom3DMode;
    SetBoxChecked(MainControl(IDC_MAIN_CUSTOM_3D_CHECK), custom);
    // In custom mode the preset list keeps its old selection, which RederiveMode3D falls back on
    // once the custom box is cleared.
    if (!custom) SelectListItem(UiState.presetCombo, settings.mode);
    SelectListItem(PageControl(kHotKeyPage, IDC_HOTKEY_DISPLAY_MODE_LIST), DriverSettings.DisplayDeviceMode);
    SelectListItem(MainControl(IDC_MAIN_TEXTURE_QUALITY_LIST), settings.textureQuality);
    // Anisotropy is held as a value and needs translating, 8 to item 3 for instance; the other
    // three options are held as list indexes.
    SelectListItem(MainControl(IDC_MAIN_ANISOTROPY_LIST), AnisotropyItem(settings.anisotropy));
    SelectListItem(MainControl(IDC_MAIN_VERTEX_PROCESSING_LIST), settings.vertexProcessing);
    SelectListItem(MainControl(IDC_MAIN_VSYNC_LIST), settings.vSync);
    static const int kCustomControls[] = {IDC_MAIN_TEXTURE_QUALITY_LABEL,  IDC_MAIN_ANISOTROPY_LABEL,
                                          IDC_MAIN_VERTEX_PROCESSING_LABEL, IDC_MAIN_VSYNC_LABEL,
                                          IDC_MAIN_TEXTURE_QUALITY_LIST,   IDC_MAIN_VERTEX_PROCESSING_LIST,
                                          IDC_MAIN_ANISOTROPY_LIST,        IDC_MAIN_VSYNC_LIST};
    // The preset list gets the opposite state below, so either the options or the preset can be
    // changed, not both at once.
    for (int id : kCustomControls) SetControlEnabled(MainControl(id), custom);
    SetControlEnabled(UiState.presetCombo, !custom);
}
