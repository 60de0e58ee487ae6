// Colour records for tests: the same gamma, brightness and contrast in every channel.
#pragma once

#include "settings/core/records.h"

inline ColorExRecord UniformRecord(int32_t gamma, int32_t brightness, int32_t contrast) {
    ColorExRecord record{};
    for (int ch = 0; ch < kChannelCount; ++ch) {
        record.gamma[ch] = gamma;
        record.brightness[ch] = brightness;
        record.contrast[ch] = contrast;
    }
    return record;
}
