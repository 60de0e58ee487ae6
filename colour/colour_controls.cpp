// A move of one of the colour page's trackbars writes all four colour sliders and the hue into
// the record of the chosen display. The DPST trackbar's moves arrive here as well: they re-derive
// the 3D mode (and are refreshed and redrawn like any move), but leave the record alone, since
// with the channel list on All the shown positions are red's and would be copied into green and
// blue, and a stored value outside a slider's range would be pulled to its end.
#include "colour/colour_controls.h"

#include <commctrl.h>

#include "colour/core/colour_mapping.h"
#include "colour/core/store_coverage.h"
#include "display/power_3d_handlers.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"

namespace {

int Position(int slider) { return TrackbarPosition(UiState.colorSliders[slider]); }

bool IsColourSlider(HWND trackbar) {
    for (const HWND slider : UiState.colorSliders)
        if (trackbar && trackbar == slider) return true;
    return false;
}

void StoreSliderPositions(int slot) {
    const long channelItem = ListSelection(PageControl(kColorPage, IDC_COLOR_CHANNEL_LIST));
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

void SetColourSliderRanges() {
    const int maxima[kColorSliderCount] = {kBrightnessMaxPosition, kContrastMaxPosition, kGammaMaxPosition,
                                           kSaturationMaxPosition, kHueMaxPosition};
    for (int i = 0; i < kColorSliderCount; ++i)
        SendMessageW(UiState.colorSliders[i], TBM_SETRANGE, TRUE, MAKELPARAM(0, maxima[i]));
}

void OnColourSliderMoved(HWND trackbar) {
    RederiveMode3D();
    if (IsColourSlider(trackbar)) StoreSliderPositions(CurrentDisplaySlot());
}
