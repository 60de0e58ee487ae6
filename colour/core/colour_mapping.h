// Colour slider positions, record fields and value labels of one channel.
#pragma once

#include <cstdint>

#include "settings/core/records.h"

// Slider ranges: positions 0..maximum.
constexpr int kBrightnessMaxPosition = 160;
constexpr int kContrastMaxPosition = 60;
constexpr int kGammaMaxPosition = 460;
constexpr int kSaturationMaxPosition = 200;
constexpr int kHueMaxPosition = 360;

struct ColourPositions {
    int brightness;
    int contrast;
    int gamma;
    int saturation;
    int hue;
};

// The record channel the channel list shows: item 2 green, 3 blue, anything else red.
int ShownChannel(long channelItem);
// How many channels a move writes and the first of them: All writes red, green and blue in order,
// a single channel only itself, no selection nothing.
int WrittenChannels(long channelItem, int* firstChannel);

// Positions for channel ch of a record, each kept inside its slider's range (a stored value out
// of range shows at the slider's nearest end).
ColourPositions PositionsForRecord(const ColorExRecord& record, int ch);

// Stores the positions into channel ch: saturation, gamma, contrast, brightness, in that order;
// brightness and saturation as their low 8 bits with the upper 24 bits zero. Hue is not touched.
void StorePositions(const ColourPositions& positions, int ch, ColorExRecord& record);

// The values the labels show: brightness and saturation by their low byte, the others as stored.
// The gamma label is "%d.%d" of value / 100 and (value / 10) % 10.
struct ColourLabelValues {
    int32_t brightness;
    int32_t contrast;
    int32_t gammaWhole;
    int32_t gammaTenth;
    int32_t saturation;
    int32_t hue;
};
ColourLabelValues LabelValuesForRecord(const ColorExRecord& record, int ch);
