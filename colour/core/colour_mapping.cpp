// Stored values can be anything: offsets are taken in 64 bits and clamped, so no position wraps.
#include "colour/core/colour_mapping.h"

#include "settings/core/record_codec.h"

namespace {

// Converts one channel's record fields to slider positions and back, and to the numbers on the
// labels. Sliders count from 0, so each field except hue has a fixed offset that
// PositionsForRecord applies and StorePositions reverses; the two must agree, or a refresh after a
// move would shift the slider. Only the way to the sliders clamps.
int Clamped(int64_t position, int maximum) {
    if (position < 0) return 0;
    if (position > maximum) return maximum;
    return static_cast<int>(position);
}

}  // namespace

int ShownChannel(long channelItem) {
    if (channelItem == 2) return 1;
    if (channelItem == 3) return 2;
    return 0;
}

int WrittenChannels(long channelItem, int* firstChannel) {
    *firstChannel = 0;
    if (channelItem == 0) return kChannelCount;
    // Items such as -1 or 4 give a count of zero, so a caller's channel loop does not run.
    if (channelItem < 1 || channelItem > 3) return 0;
    *firstChannel = static_cast<int>(channelItem) - 1;
    return 1;
}

ColourPositions PositionsForRecord(const ColorExRecord& record, int ch) {
    return {
        Clamped(int64_t{LowByteSigned(record.brightness[ch])} + 60, kBrightnessMaxPosition),
        Clamped(int64_t{record.contrast[ch]} - 40, kContrastMaxPosition),
        Clamped(int64_t{record.gamma[ch]} - 40, kGammaMaxPosition),
        Clamped(int64_t{LowByteSigned(record.saturation[ch])} + 100, kSaturationMaxPosition),
        Clamped(record.hue, kHueMaxPosition),
    };
}

void StorePositions(const ColourPositions& positions, int ch, ColorExRecord& record) {
    record.saturation[ch] = LowByteField(positions.saturation - 100);
    record.gamma[ch] = positions.gamma + 40;
    record.contrast[ch] = positions.contrast + 40;
    // Position 40 means -20 and is stored as 0xEC; LowByteSigned turns that back into -20, and
    // adding 60 gives 40 again.
    record.brightness[ch] = LowByteField(positions.brightness - 60);
}

ColourLabelValues LabelValuesForRecord(const ColorExRecord& record, int ch) {
    const int32_t gamma = record.gamma[ch];
    // Gamma is cut to tenths, not rounded: 285 gives 2 and 28 % 10 = 8, shown as 2.8.
    return {LowByteSigned(record.brightness[ch]), record.contrast[ch], gamma / 100, (gamma / 10) % 10,
            LowByteSigned(record.saturation[ch]), record.hue};
}
