// The ramp formula works in 32-bit signed arithmetic as the driver's own tools did; products are
// formed in 64 bits and wrapped to 32, which gives the same result without signed overflow.
#include "colour/core/gamma_ramp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "settings/core/record_codec.h"

namespace {

int32_t Wrap32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

int32_t ScaledInput(int32_t n, int32_t contrast) {
    if (contrast <= 50) return Wrap32(int64_t{n} * contrast) / 50;
    const int32_t factor = Wrap32(2 * int64_t{contrast} - 75);
    return Wrap32(int64_t{n} * factor) / 25;
}

// log(v / 255) for every clamped input v, so that a level costs one exp instead of one pow. Input 0
// always goes to pow, so its entry stays 0 rather than minus infinity.
struct InputLogs {
    double value[kRampLevels];
};

InputLogs MakeInputLogs() {
    InputLogs logs{};
    for (int v = 1; v < kRampLevels; ++v) logs.value[v] = std::log(static_cast<double>(v) / 255.0);
    return logs;
}

const InputLogs kInputLogs = MakeInputLogs();

// 255 * pow(v / 255, e), each step rounded to double, as the formula is defined. exp(e * log x) is
// within a few units in the last place of it, which decides the truncated level unless y lies
// that close to a whole number; only then is pow itself asked.
double CurveOutput(int v, double exponent) {
    const double x = static_cast<double>(v) / 255.0;
    if (v == 0 || v == 255 || !std::isfinite(exponent)) return 255.0 * std::pow(x, exponent);
    const double estimate = 255.0 * std::exp(exponent * kInputLogs.value[v]);
    if (std::isfinite(estimate) && std::fabs(estimate - std::nearbyint(estimate)) > 1e-7 * (1.0 + estimate))
        return estimate;
    return 255.0 * std::pow(x, exponent);
}

// Infinity, NaN and anything out of range are decided before the conversion to an integer.
uint16_t LevelFromDouble(double y) {
    if (y >= 256.0) return 255;
    if (y > 0.0) return static_cast<uint16_t>(y);
    return 0;
}

// The picture is redrawn for every trackbar notification, so the levels of recently met channel
// settings are kept: two displays of three channels.
struct CachedChannel {
    bool valid;
    int32_t gamma;
    int32_t brightness;
    int32_t contrast;
    uint16_t levels[kRampLevels];
};

constexpr int kCachedChannelCount = 6;
CachedChannel g_channelCache[kCachedChannelCount];
int g_nextCacheEntry;

const uint16_t* CachedLevels(int32_t gamma, int32_t brightness, int32_t contrast) {
    for (const CachedChannel& entry : g_channelCache)
        if (entry.valid && entry.gamma == gamma && entry.brightness == brightness && entry.contrast == contrast)
            return entry.levels;
    CachedChannel& entry = g_channelCache[g_nextCacheEntry];
    g_nextCacheEntry = (g_nextCacheEntry + 1) % kCachedChannelCount;
    entry.valid = true;
    entry.gamma = gamma;
    entry.brightness = brightness;
    entry.contrast = contrast;
    ComputeChannelLevels(gamma, brightness, contrast, entry.levels);
    return entry.levels;
}

}  // namespace

void ComputeChannelLevels(int32_t gamma, int32_t brightnessField, int32_t contrast, uint16_t (&levels)[kRampLevels]) {
    const int32_t brightness = LowByteSigned(brightnessField);
    // Gamma 0 gives an infinite exponent, as a division of doubles does; it is never an error.
    const double exponent = 100.0 / static_cast<double>(gamma);
    for (int i = 0; i < kRampLevels; ++i) {
        int32_t v = ScaledInput(i + brightness, contrast);
        if (v >= 256) v = 255;
        if (v < 0) v = 0;
        levels[i] = LevelFromDouble(CurveOutput(v, exponent));
    }
}

void ComputeGammaRamp(const ColorExRecord& record, GammaRamp& ramp) {
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const int32_t brightness = LowByteSigned(record.brightness[ch]);
        const uint16_t* levels = CachedLevels(record.gamma[ch], brightness, record.contrast[ch]);
        std::memcpy(ramp.level + ch * kRampLevels, levels, sizeof(uint16_t) * kRampLevels);
    }
}

void DrawCurvePicture(const GammaRamp& ramp, uint32_t* pixels) {
    std::fill_n(pixels, kCurvePicturePixels, kCurveBackground);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const uint16_t* levels = ramp.level + ch * kRampLevels;
        for (int column = 0; column < kCurvePictureSize; ++column) {
            // Levels are 0..255 by construction; a stored ramp is never drawn, but stay inside anyway.
            const int row = std::min<int>(levels[column], kCurvePictureSize - 1);
            pixels[row * kCurvePictureSize + column] |= kCurveChannelColour[ch];
        }
    }
}
