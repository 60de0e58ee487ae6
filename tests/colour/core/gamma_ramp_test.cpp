// The ramp formula against the worked values, its edge cases, hostile records, and the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "colour/core/gamma_ramp.h"
#include "settings/core/record_codec.h"
#include "tests/support/record_fixtures.h"

namespace {

TEST(GammaRamp, MatchesTheWorkedTable) {
    const int kEntries[] = {0, 1, 16, 64, 128, 192, 254, 255};
    const struct {
        int32_t gamma, brightness, contrast;
        uint16_t expected[8];
    } rows[] = {
        {100, 0, 50, {0, 1, 16, 64, 128, 192, 254, 255}},
        {220, 0, 50, {0, 20, 72, 136, 186, 224, 254, 255}},
        {40, 0, 50, {0, 0, 0, 8, 45, 125, 252, 255}},
        {500, 0, 50, {0, 84, 146, 193, 222, 240, 254, 255}},
        {100, 0, 40, {0, 0, 12, 51, 102, 153, 203, 204}},
        {100, 0, 51, {0, 1, 17, 69, 138, 207, 255, 255}},
        {100, 0, 100, {0, 5, 80, 255, 255, 255, 255, 255}},
        {100, -60, 50, {0, 0, 0, 4, 68, 132, 194, 195}},
        {100, 100, 50, {100, 101, 116, 164, 228, 255, 255, 255}},
        {220, -20, 60, {0, 0, 0, 149, 225, 255, 255, 255}},
    };
    for (const auto& row : rows) {
        uint16_t levels[kRampLevels];
        ComputeChannelLevels(row.gamma, LowByteField(row.brightness), row.contrast, levels);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(levels[kEntries[i]], row.expected[i])
                << "gamma " << row.gamma << " brightness " << row.brightness << " contrast " << row.contrast
                << " entry " << kEntries[i];
    }
}

// The formula word for word: every step a double, the level truncated and clamped.
uint16_t LiteralLevel(int i, int32_t gamma, int32_t brightness, int32_t contrast) {
    const int64_t n = i + brightness;
    const int64_t v64 = contrast <= 50 ? n * contrast / 50 : n * (2 * int64_t{contrast} - 75) / 25;
    const int v = v64 >= 256 ? 255 : v64 < 0 ? 0 : static_cast<int>(v64);
    const double y = 255.0 * std::pow(static_cast<double>(v) / 255.0, 100.0 / static_cast<double>(gamma));
    return y >= 256.0 ? 255 : y > 0.0 ? static_cast<uint16_t>(y) : 0;
}

TEST(GammaRamp, EqualsTheLiteralFormulaForEveryReachableGammaAndInput) {
    for (int32_t gamma = -600; gamma <= 600; ++gamma) {
        if (gamma == 0) continue;
        for (int32_t contrast : {40, 50, 51, 100}) {
            uint16_t levels[kRampLevels];
            ComputeChannelLevels(gamma, 0, contrast, levels);
            for (int i = 0; i < kRampLevels; ++i)
                ASSERT_EQ(levels[i], LiteralLevel(i, gamma, 0, contrast)) << gamma << " " << contrast << " " << i;
        }
    }
}

TEST(GammaRamp, EdgeCasesOfTheFormula) {
    uint16_t levels[kRampLevels];
    ComputeChannelLevels(100, 0, 50, levels);
    for (int i = 0; i < kRampLevels; ++i) EXPECT_EQ(levels[i], i);

    ComputeChannelLevels(100, 0, 100, levels);  // steps of 5, then the top from entry 51 on
    for (int i = 0; i < kRampLevels; ++i) EXPECT_EQ(levels[i], i < 51 ? 5 * i : 255) << i;

    ComputeChannelLevels(100, LowByteField(-60), 50, levels);
    for (int i = 0; i <= 60; ++i) EXPECT_EQ(levels[i], 0) << i;
    EXPECT_EQ(levels[64], 4);
    EXPECT_EQ(levels[255], 195);

    ComputeChannelLevels(100, 100, 50, levels);
    EXPECT_EQ(levels[0], 100);
    for (int i = 155; i < kRampLevels; ++i) EXPECT_EQ(levels[i], 255) << i;

    ComputeChannelLevels(100, 0, 40, levels);  // 12.8 and 0.8 truncate
    EXPECT_EQ(levels[16], 12);
    EXPECT_EQ(levels[1], 0);
    EXPECT_EQ(levels[255], 204);
}

TEST(GammaRamp, BrightnessCountsByItsLowByteOnly) {
    uint16_t clear[kRampLevels];
    uint16_t set[kRampLevels];
    ComputeChannelLevels(100, 0x000000C4, 50, clear);
    ComputeChannelLevels(100, static_cast<int32_t>(0xFFFFFFC4u), 50, set);
    for (int i = 0; i < kRampLevels; ++i) EXPECT_EQ(clear[i], set[i]) << i;
    EXPECT_EQ(clear[64], 4);
}

TEST(GammaRamp, AllZeroRecordGivesAllZeroRamp) {
    GammaRamp ramp;
    ComputeGammaRamp(ColorExRecord{}, ramp);
    for (uint16_t level : ramp.level) EXPECT_EQ(level, 0);
}

TEST(GammaRamp, HostileStoredValuesStayInRange) {
    const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -1000000, -76, -1, 0, 1, 37, 38, 50, 51, 1 << 30,
                              INT32_MAX - 1, INT32_MAX};
    for (int32_t gamma : values)
        for (int32_t contrast : values)
            for (int32_t brightness : {0, 0x7F, 0x80, 0xFF, -1}) {
                uint16_t levels[kRampLevels];
                ComputeChannelLevels(gamma, brightness, contrast, levels);
                for (uint16_t level : levels) ASSERT_LE(level, 255) << gamma << " " << contrast;
            }
    // 32-bit wrap-around as the formula's integers give it. For k = INT32_MAX, 2k - 75 wraps to
    // -77: every input scales negative and clamps to 0.
    uint16_t levels[kRampLevels];
    ComputeChannelLevels(100, 0, INT32_MAX, levels);
    for (uint16_t level : levels) EXPECT_EQ(level, 0);
    // For k = 2^30 the factor 2^31 - 75 still fits, but n * factor wraps from n = 2 on:
    // 2 * 2147483573 is -150 in 32 bits, which gives 0 rather than the top.
    ComputeChannelLevels(100, 0, 1 << 30, levels);
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[1], 255);
    EXPECT_EQ(levels[2], 0);
}

TEST(GammaRamp, OnlyTheRecordsOwnChannelsEnterEachBlock) {
    ColorExRecord record = UniformRecord(100, 0, 50);
    record.contrast[2] = 40;
    GammaRamp ramp;
    ComputeGammaRamp(record, ramp);
    EXPECT_EQ(ramp.level[255], 255);
    EXPECT_EQ(ramp.level[256 + 255], 255);
    EXPECT_EQ(ramp.level[512 + 255], 204);
    // Recomputing after a change (cached settings are keyed by every input) follows the change.
    record.contrast[2] = 50;
    ComputeGammaRamp(record, ramp);
    EXPECT_EQ(ramp.level[512 + 255], 255);
}

TEST(CurvePicture, IdentityIsAWhiteDiagonalOnBlack) {
    GammaRamp ramp;
    ComputeGammaRamp(UniformRecord(100, 0, 50), ramp);
    std::vector<uint32_t> pixels(kCurvePicturePixels, 0x12345678u);
    DrawCurvePicture(ramp, pixels.data());
    for (int row = 0; row < kCurvePictureSize; ++row)
        for (int column = 0; column < kCurvePictureSize; ++column)
            ASSERT_EQ(pixels[row * kCurvePictureSize + column], row == column ? 0xFFFFFFFFu : 0xFF000000u)
                << row << "," << column;
}

TEST(CurvePicture, MeetingChannelsMix) {
    ColorExRecord record = UniformRecord(100, 0, 50);
    record.contrast[2] = 40;  // blue apart: 0.8 of the input
    GammaRamp ramp;
    ComputeGammaRamp(record, ramp);
    std::vector<uint32_t> pixels(kCurvePicturePixels);
    DrawCurvePicture(ramp, pixels.data());
    const auto at = [&](int row, int column) { return pixels[row * kCurvePictureSize + column]; };
    EXPECT_EQ(at(200, 200), 0xFFFFFF00u);  // red and green together: yellow
    EXPECT_EQ(at(160, 200), 0xFF0000FFu);  // blue alone, at 0.8 * 200
    EXPECT_EQ(at(0, 0), 0xFFFFFFFFu);      // all three at zero: white
    EXPECT_EQ(at(255, 200), 0xFF000000u);
    int lit = 0;
    for (uint32_t pixel : pixels) lit += pixel != 0xFF000000u;
    EXPECT_EQ(lit, 256 + 255);  // one yellow dot per column, one blue one except where they meet
}

}  // namespace
