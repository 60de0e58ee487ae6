// The sliders show the channel the channel list chooses; the hue slider, its caption and value
// only with All.
#include "colour/colour_refresh.h"

#include "colour/core/colour_mapping.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "text/text_slots.h"

// Shows the chosen display's working record on the colour page, in one direction only. The channel
// list picks the channel, whose fields are turned separately into slider positions and label
// numbers before the controls are set. The record is not changed here, so a stored value outside a
// slider's range survives a refresh.
void RefreshColourControls() {
    const int slot = CurrentDisplaySlot();
    const long channelItem = ListSelection(PageControl(kColorPage, IDC_COLOR_CHANNEL_LIST));
    const int ch = ShownChannel(channelItem);
    ShowControls({UiState.colorSliders[kHueSlider], PageControl(kColorPage, IDC_COLOR_HUE_CAPTION),
                  PageControl(kColorPage, IDC_COLOR_HUE_VALUE)},
                 channelItem == 0);

    const ColorExRecord& record = DriverSettings.colorEx[slot];
    const ColourPositions positions = PositionsForRecord(record, ch);
    // The order has to match UiState.colorSliders, as the maxima in SetColourSliderRanges do;
    // swapping two entries would move the wrong sliders.
    const int ordered[kColorSliderCount] = {positions.brightness, positions.contrast, positions.gamma,
                                            positions.saturation, positions.hue};
    for (int i = 0; i < kColorSliderCount; ++i) SetTrackbarPosition(UiState.colorSliders[i], ordered[i]);

    // Taken from the record, not from the positions: a stored contrast of 120 reads 120 while its
    // slider stands at the end, position 60, which means 100.
    const ColourLabelValues labels = LabelValuesForRecord(record, ch);
    SetLabelText(PageControl(kColorPage, IDC_COLOR_BRIGHTNESS_VALUE), NumberToSlot(labels.brightness));
    SetLabelText(PageControl(kColorPage, IDC_COLOR_CONTRAST_VALUE), NumberToSlot(labels.contrast));
    SetLabelText(PageControl(kColorPage, IDC_COLOR_GAMMA_VALUE), FormatToSlot("%d.%d", labels.gammaWhole, labels.gammaTenth));
    SetLabelText(PageControl(kColorPage, IDC_COLOR_SATURATION_VALUE), NumberToSlot(labels.saturation));
    SetLabelText(PageControl(kColorPage, IDC_COLOR_HUE_VALUE), NumberToSlot(labels.hue));
}
