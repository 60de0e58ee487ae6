// The gamma ramp of one colour record and the curve picture of a ramp, without any Windows call.
#pragma once

#include <cstdint>

#include "settings/core/records.h"

constexpr int kCurvePictureSize = 256;  // width and height in pixels
constexpr int kCurvePicturePixels = kCurvePictureSize * kCurvePictureSize;

// Pixels are 32-bit BGRA words: blue in the lowest byte, alpha in the highest.
constexpr uint32_t kCurveBackground = 0xFF000000u;  // opaque black
constexpr uint32_t kCurveChannelColour[kChannelCount] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};

// One channel's 256 output levels from its gamma (hundredths), brightness field (low byte counts)
// and contrast. Any field values give levels in 0..255.
void ComputeChannelLevels(int32_t gamma, int32_t brightnessField, int32_t contrast, uint16_t (&levels)[kRampLevels]);

// The whole ramp of a record: red, green and blue blocks. Settings met recently are not recomputed.
void ComputeGammaRamp(const ColorExRecord& record, GammaRamp& ramp);

// The bottom-up picture of a ramp (memory row r is output level r): black, with each channel lit
// at its level in every column, channels that meet mixed.
void DrawCurvePicture(const GammaRamp& ramp, uint32_t* pixels);
