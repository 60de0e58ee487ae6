// Slider positions, record fields and value labels of a colour channel.
#include <gtest/gtest.h>

#include "colour/core/colour_mapping.h"
#include "settings/core/record_codec.h"

namespace {

// Checks the arithmetic between a channel's stored fields, its slider positions and its label
// values, on plain records without a window. Brightness sits 60 above its value on the slider,
// saturation 100 above, contrast and gamma 40 below, and hue is taken as it is. Reading a record
// clamps the positions to the slider ends, while the labels keep a contrast beyond them. The last
// test covers which channels a list item shows and writes.
TEST(ColourMapping, PositionsOfStoredValuesAreClampedIntoTheSliders) {
    const struct {
        int32_t brightness, contrast, gamma, saturation, hue;
        ColourPositions expected;
    } cases[] = {
        {0, 50, 100, 0, 0, {60, 10, 60, 100, 0}},              // Recovery Default values
        {LowByteField(-60), 40, 40, LowByteField(-100), 360, {0, 0, 0, 0, 360}},
        {100, 100, 500, 100, 180, {160, 60, 460, 200, 180}},
        {static_cast<int32_t>(0xFFFFFFC4u), 0, 0, 0, 0, {0, 0, 0, 100, 0}},  // C4 FF FF FF is -60
        {127, 1000, 9999, 127, 400, {160, 60, 460, 200, 360}},            // past the ends
        {-128, INT32_MIN, INT32_MIN, -128, INT32_MIN, {0, 0, 0, 0, 0}},
        {0, INT32_MAX, INT32_MAX, 0, INT32_MAX, {60, 60, 460, 100, 360}},
    };
    // Brightness 127 would be position 187 and stops at 160; saturation 127 would be 227 and stops
    // at 200. INT32_MIN - 40 does not fit in 32 bits, yet contrast and gamma must still come out
    // as 0.
    for (const auto& c : cases) {
        ColorExRecord record{};
        // Only channel 1 is filled, so reading another channel would give the positions of zeros.
        record.brightness[1] = c.brightness;
        record.contrast[1] = c.contrast;
        record.gamma[1] = c.gamma;
        record.saturation[1] = c.saturation;
        record.hue = c.hue;
        const ColourPositions p = PositionsForRecord(record, 1);
        EXPECT_EQ(p.brightness, c.expected.brightness) << c.brightness;
        EXPECT_EQ(p.contrast, c.expected.contrast) << c.contrast;
        EXPECT_EQ(p.gamma, c.expected.gamma) << c.gamma;
        EXPECT_EQ(p.saturation, c.expected.saturation) << c.saturation;
        EXPECT_EQ(p.hue, c.expected.hue) << c.hue;
    }
}

TEST(ColourMapping, StoringPositionsWritesLowBytesWithUpperBytesZero) {
    ColorExRecord record{};
    // Already -60 by its low byte, so storing position 0 changes only the upper bytes.
    record.brightness[2] = static_cast<int32_t>(0xFFFFFFC4u);
    record.hue = 77;
    // Saturation position 0 is -100, stored as 256 - 100 = 156, or 0x9C. The 360 for hue must not
    // reach the record.
    StorePositions({0, 60, 460, 0, 360}, 2, record);
    EXPECT_EQ(record.brightness[2], 0xC4);
    EXPECT_EQ(record.saturation[2], 0x9C);
    EXPECT_EQ(record.contrast[2], 100);
    EXPECT_EQ(record.gamma[2], 500);
    EXPECT_EQ(record.hue, 77) << "hue is the handler's own step";
    StorePositions({60, 10, 0, 100, 0}, 2, record);
    EXPECT_EQ(record.brightness[2], 0);
    EXPECT_EQ(record.gamma[2], 40);
    EXPECT_EQ(record.saturation[2], 0);
}

TEST(ColourMapping, GammaLabelTruncatesToOneDecimal) {
    // The tenth is cut, not rounded: 235 gives 2 and 35 / 10 = 3.
    const struct {
        int32_t gamma, whole, tenth;
    } cases[] = {{220, 2, 2}, {235, 2, 3}, {45, 0, 4}, {100, 1, 0}, {109, 1, 0}, {500, 5, 0}, {40, 0, 4}};
    for (const auto& c : cases) {
        ColorExRecord record{};
        record.gamma[0] = c.gamma;
        const ColourLabelValues labels = LabelValuesForRecord(record, 0);
        EXPECT_EQ(labels.gammaWhole, c.whole) << c.gamma;
        EXPECT_EQ(labels.gammaTenth, c.tenth) << c.gamma;
    }
    ColorExRecord record{};
    record.brightness[0] = static_cast<int32_t>(0xFFFFFFC4u);
    record.contrast[0] = 1000;
    EXPECT_EQ(LabelValuesForRecord(record, 0).brightness, -60);
    EXPECT_EQ(LabelValuesForRecord(record, 0).contrast, 1000) << "labels show the stored value";
}

TEST(ColourMapping, ChannelItems) {
    // Item 0 writes three channels but shows the first; items 1 to 3 stand for one channel each.
    // Without a valid item, -1 or 4, nothing is written, though channel 0 is still shown.
    const struct {
        long item;
        int shown, count, first;
    } cases[] = {{0, 0, 3, 0}, {1, 0, 1, 0}, {2, 1, 1, 1}, {3, 2, 1, 2}, {-1, 0, 0, 0}, {4, 0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShownChannel(c.item), c.shown) << c.item;
        // Starts at -1 so that the expected 0 proves the call sets it, even when it returns no
        // channels.
        int first = -1;
        EXPECT_EQ(WrittenChannels(c.item, &first), c.count) << c.item;
        EXPECT_EQ(first, c.first) << c.item;
    }
}

}  // namespace
