// Byte forms of the colour record, the ramp and the 3D record, and the low-byte rule.
#include <gtest/gtest.h>

#include <cstring>

#include "settings/core/driver_settings.h"
#include "settings/core/record_codec.h"

namespace {

// Pins the stored byte layouts from both sides: fixed bytes are decoded and compared field by
// field, then encoded again and compared byte by byte, so an error made alike in both directions
// still shows. The ramp goes the other way, from levels to bytes and back. The low-byte helpers
// are tested alone and on a decoded record, since brightness is read through them. Two small tests
// at the end cover the shared DriverSettings record and the mapping from list selection to display
// slot.
TEST(RecordCodec, ColorExFieldsSitAtTheirOffsetsLittleEndian) {
    uint8_t bytes[kColorExRecordSize];
    // Each byte holds its own offset, 0 to 55, so a field read from the wrong place or in the
    // wrong byte order gives a different number.
    for (unsigned i = 0; i < kColorExRecordSize; ++i) bytes[i] = static_cast<uint8_t>(i);
    const ColorExRecord record = DecodeColorEx(bytes);
    // Field at offset o holds bytes o, o+1, o+2, o+3 with the lowest first.
    const auto expect = [](unsigned offset) {
        // For offset 12 the bytes are 12, 13, 14, 15 and the result is 0x0F0E0D0C. The highest
        // byte is at most 55, so the sign bit stays clear.
        return static_cast<int32_t>(offset | (offset + 1) << 8 | (offset + 2) << 16 | (offset + 3) << 24);
    };
    for (int ch = 0; ch < kChannelCount; ++ch) {
        EXPECT_EQ(record.gamma[ch], expect(0 + 4 * ch));
        EXPECT_EQ(record.brightness[ch], expect(12 + 4 * ch));
        EXPECT_EQ(record.contrast[ch], expect(24 + 4 * ch));
        EXPECT_EQ(record.saturation[ch], expect(36 + 4 * ch));
    }
    EXPECT_EQ(record.hue, expect(48));
    EXPECT_EQ(record.reserved, expect(52));

    // The round trip covers reserved too: a field dropped by the encoder would break the byte
    // comparison.
    uint8_t again[kColorExRecordSize];
    EncodeColorEx(record, again);
    EXPECT_EQ(0, std::memcmp(bytes, again, kColorExRecordSize));
}

TEST(RecordCodec, BrightnessLowByteReadsSignedWhateverTheUpperBytes) {
    struct Case {
        uint8_t field[4];
        int32_t field32;
        int32_t lowByte;
    };
    // The low byte decides alone: 0xC4 is 196, and 196 - 256 = -60, whether the upper bytes are 00
    // or FF. In the last case only the top byte is set, so the low byte reads 0.
    const Case cases[] = {
        {{0xC4, 0x00, 0x00, 0x00}, 196, -60},
        {{0xC4, 0xFF, 0xFF, 0xFF}, -60, -60},
        {{0x64, 0x00, 0x00, 0x00}, 100, 100},
        {{0x9C, 0x12, 0x34, 0x56}, 0x5634129C, -100},
        {{0x00, 0x00, 0x00, 0x80}, INT32_MIN, 0},
    };
    for (const Case& c : cases) {
        uint8_t bytes[kColorExRecordSize] = {};
        std::memcpy(bytes + 12, c.field, 4);  // brightness[0], red
        const ColorExRecord record = DecodeColorEx(bytes);
        EXPECT_EQ(record.brightness[0], c.field32);
        EXPECT_EQ(LowByteSigned(record.brightness[0]), c.lowByte);
    }
}

TEST(RecordCodec, LowByteFieldKeepsEightBitsWithUpperBytesZero) {
    EXPECT_EQ(LowByteField(-60), 0xC4);
    EXPECT_EQ(LowByteField(-100), 0x9C);
    EXPECT_EQ(LowByteField(100), 100);
    // The stored field is 196, not -60, so the sign returns only through LowByteSigned.
    EXPECT_EQ(LowByteSigned(LowByteField(-60)), -60);
}

TEST(RecordCodec, GammaRampLevelsAreLittleEndianWordsInChannelBlocks) {
    GammaRamp ramp{};
    // Levels wrap at 16 bits: index 256 gives 65792, stored as 0x0100, while index 0 gives 0. Each
    // channel block thus differs from the one before, and swapped blocks would show.
    for (int i = 0; i < kChannelCount * kRampLevels; ++i) ramp.level[i] = static_cast<uint16_t>(i * 257);
    uint8_t bytes[kGammaRampSize];
    EncodeGammaRamp(ramp, bytes);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[2], 0x01);  // level 1 = 0x0101
    EXPECT_EQ(bytes[3], 0x01);
    EXPECT_EQ(bytes[2 * 256], static_cast<uint8_t>(256 * 257));  // first green level
    EXPECT_EQ(bytes[2 * 256 + 1], static_cast<uint8_t>((256 * 257) >> 8));
    const GammaRamp back = DecodeGammaRamp(bytes);
    EXPECT_EQ(0, std::memcmp(&back, &ramp, sizeof ramp));
}

TEST(RecordCodec, Settings3DFieldsInStoredOrder) {
    // Five four-byte fields, lowest byte first; the four FF bytes at the end decode to -1, which
    // shows that vSync is signed.
    const uint8_t bytes[kSettings3DSize] = {3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 16, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    const Settings3D settings = DecodeSettings3D(bytes);
    EXPECT_EQ(settings.mode, kCustom3DMode);
    EXPECT_EQ(settings.vertexProcessing, 2);
    EXPECT_EQ(settings.textureQuality, 1);
    EXPECT_EQ(settings.anisotropy, 16);
    EXPECT_EQ(settings.vSync, -1);
    uint8_t again[kSettings3DSize];
    EncodeSettings3D(settings, again);
    EXPECT_EQ(0, std::memcmp(bytes, again, kSettings3DSize));
}

TEST(DriverSettings, StartsAllZero) {
    const DriverSettingsRecord zero{};
    // Reads the shared global itself, so this holds only while no test run earlier in the process
    // has changed it.
    EXPECT_EQ(0, std::memcmp(&DriverSettings, &zero, sizeof zero));
}

TEST(DisplaySlot, OnlySelectionOneIsTheSecondDisplay) {
    const struct {
        long selection;
        int slot;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 0}, {0x7FFFFFFF, 0}};
    for (const auto& c : cases) EXPECT_EQ(DisplaySlotFromSelection(c.selection), c.slot) << c.selection;
}

}  // namespace
