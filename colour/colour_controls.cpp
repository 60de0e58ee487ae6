// A move of one of the colour page's trackbars writes all four colour sliders and the hue into
// the record of the chosen display, then refreshes and redraws the curve. The DPST trackbar's
// moves arrive here as well: they re-derive the 3D mode, refresh and redraw, but leave the record
// alone, since with the channel list on All the shown positions are red's and would be copied into
// green and blue, and a stored value outside a slider's range would be pulled to its end.
#include "colour/colour_controls.h"

#include <windows.h>
#include <commctrl.h>

#include "settings/dialog_items.h"
#include "colour/core/colour_mapping.h"
#include "colour/gamma_preview.h"
#include "display/core/power_3d_rules.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/refresh.h"
#include "settings/core/store_coverage.h"
#include "settings/ui_state.h"

namespace {

int Position(int slider) { return static_cast<int>(SendMessageW(UiState.colorSliders[slider], TBM_GETPOS, 0, 0)); }

bool IsColourSlider(HWND trackbar) {
    for (const HWND slider : UiState.colorSliders)
        if (trackbar && trackbar == slider) return true;
    return false;
}

void StoreSliderPositions(int slot) {
    const long channelItem = static_cast<long>(
        SendMessageW(DialogItem(UiState.pages[kColorPage], IDC_COLOR_CHANNEL_LIST), CB_GETCURSEL, 0, 0));
    ColorExRecord& record = DriverSettings.colorEx[slot];
    int first = 0;
    const int count = WrittenChannels(channelItem, &first);
    for (int ch = first; ch < first + count; ++ch) {
        ColourPositions positions{};
        positions.saturation = Position(kSaturationSlider);
        positions.gamma = Position(kGammaSlider);
        positions.contrast = Position(kContrastSlider);
        positions.brightness = Position(kBrightnessSlider);
        StorePositions(positions, ch, record);
    }
    record.hue = Position(kHueSlider);
    MarkColorExSet(slot);
}

}  // namespace

void RederiveMode3D() {
    const bool custom = SendMessageW(DialogItem(UiState.mainDialog, IDC_MAIN_CUSTOM_3D_CHECK), BM_GETCHECK, 0, 0) == BST_CHECKED;
    const long preset = static_cast<long>(SendMessageW(UiState.presetCombo, CB_GETCURSEL, 0, 0));
    DriverSettings.settings3D.mode = Mode3DFromControls(custom, preset);
}

void OnColourSliderMoved(HWND trackbar) {
    RederiveMode3D();
    if (IsColourSlider(trackbar)) StoreSliderPositions(CurrentDisplaySlot());
    RefreshControls();
    RebuildGammaRamp();
}
