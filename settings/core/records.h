// The three records the driver keeps as REG_BINARY values, in memory form.
#pragma once

#include <cstdint>

constexpr int kChannelCount = 3;  // red, green, blue, in this order in every record

struct ColorExRecord {
    int32_t gamma[kChannelCount];       // hundredths: 100 is 1.00
    int32_t brightness[kChannelCount];  // signed 8-bit value in the low byte
    int32_t contrast[kChannelCount];    // 50 is neutral
    int32_t saturation[kChannelCount];  // signed 8-bit value in the low byte
    int32_t hue;                        // degrees, one value for all channels
    int32_t reserved;                   // carried unchanged from the store
};

// Values Recovery Default puts into every channel of a colour record.
constexpr int32_t kDefaultGamma = 100;
constexpr int32_t kDefaultBrightness = 0;
constexpr int32_t kDefaultContrast = 50;
constexpr int32_t kDefaultSaturation = 0;
constexpr int32_t kDefaultHue = 0;

constexpr int kRampLevels = 256;  // entries per channel; each holds an output level 0..255

struct GammaRamp {
    uint16_t level[kChannelCount * kRampLevels];  // red block, then green, then blue
};

struct Settings3D {
    int32_t mode;              // 0..2 the preset in the preset list; 3 custom settings
    int32_t vertexProcessing;  // index in the vertex-processing list
    int32_t textureQuality;    // index in the texture-quality list
    int32_t anisotropy;        // 0 (left to the application), 2, 4, 8 or 16
    int32_t vSync;             // index in the vertical-sync list
};

constexpr int32_t kCustom3DMode = 3;

// The stored sizes; a value of any other length is not one of these records.
constexpr unsigned kColorExRecordSize = 56;
constexpr unsigned kGammaRampSize = 1536;
constexpr unsigned kSettings3DSize = 20;
constexpr unsigned kScalarSize = 4;

static_assert(sizeof(ColorExRecord) == kColorExRecordSize, "ColorExRecord is 14 32-bit fields");
static_assert(sizeof(GammaRamp) == kGammaRampSize, "GammaRamp is 768 16-bit levels");
static_assert(sizeof(Settings3D) == kSettings3DSize, "Settings3D is five 32-bit fields");
