// Field-by-field little-endian codecs: no struct is copied whole, so the host's layout never matters.
#include "settings/core/record_codec.h"

#include <initializer_list>

namespace {

// Calls visit(field, byteOffset) for every field in stored order; works for const and mutable records.
template <typename Record, typename Visit>
void ForEachColorExField(Record& record, Visit visit) {
    // The order of the groups is the stored format, and decoding and encoding both take it from
    // here. Four groups of three channels fill bytes 0 to 47, which leaves offset at 48 for hue
    // and 52 for reserved, 56 bytes in all. Green contrast, for example, lies at 2 * 12 + 4 = 28.
    unsigned offset = 0;
    for (auto* group : {record.gamma, record.brightness, record.contrast, record.saturation})
        for (int ch = 0; ch < kChannelCount; ++ch, offset += 4) visit(group[ch], offset);
    visit(record.hue, offset);
    visit(record.reserved, offset + 4);
}

// The five fields lie at offsets 0, 4, 8, 12 and 16; reordering the list would change the stored
// format in both directions.
template <typename Record, typename Visit>
void ForEachSettings3DField(Record& settings, Visit visit) {
    unsigned offset = 0;
    for (auto* field : {&settings.mode, &settings.vertexProcessing, &settings.textureQuality,
                        &settings.anisotropy, &settings.vSync}) {
        visit(*field, offset);
        offset += 4;
    }
}

}  // namespace

int32_t DecodeInt32(const uint8_t* bytes) {
    // Each byte is widened to unsigned before its shift, because a high byte of 0x80 or more
    // shifted by 24 would overflow a signed int. The caller must supply four readable bytes.
    const uint32_t raw = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                         uint32_t{bytes[3]} << 24;
    return static_cast<int32_t>(raw);  // two's complement conversion, defined since C++20 and in GCC/Clang
}

void EncodeInt32(int32_t value, uint8_t* bytes) {
    const uint32_t raw = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(raw >> (8 * i));
}

// The upper 24 bits are dropped before the sign is taken: 0x000000F6 is 246 as a whole field but
// reads as -10.
int32_t LowByteSigned(int32_t field) {
    return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(field) & 0xFFu));
}

// The inverse of LowByteSigned for -128 to 127: -10 becomes 246 and reads back as -10. Outside
// that range the value wraps, so 200 would read back as -56.
int32_t LowByteField(int32_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value) & 0xFFu); }

ColorExRecord DecodeColorEx(const uint8_t (&bytes)[kColorExRecordSize]) {
    ColorExRecord record{};
    // The array reference fixes the buffer at 56 bytes at compile time, so the visited offsets
    // need no bounds check.
    ForEachColorExField(record, [&](int32_t& field, unsigned offset) { field = DecodeInt32(bytes + offset); });
    return record;
}

void EncodeColorEx(const ColorExRecord& record, uint8_t (&bytes)[kColorExRecordSize]) {
    ForEachColorExField(record, [&](const int32_t& field, unsigned offset) { EncodeInt32(field, bytes + offset); });
}

GammaRamp DecodeGammaRamp(const uint8_t (&bytes)[kGammaRampSize]) {
    GammaRamp ramp{};
    // One index runs through all three channel blocks, low byte first: level 255 is stored as FF
    // 00. Green's first level, index 256, starts at byte 512.
    for (unsigned i = 0; i < kGammaRampSize / 2; ++i)
        ramp.level[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return ramp;
}

void EncodeGammaRamp(const GammaRamp& ramp, uint8_t (&bytes)[kGammaRampSize]) {
    for (unsigned i = 0; i < kGammaRampSize / 2; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(ramp.level[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(ramp.level[i] >> 8);
    }
}

Settings3D DecodeSettings3D(const uint8_t (&bytes)[kSettings3DSize]) {
    Settings3D settings{};
    ForEachSettings3DField(settings, [&](int32_t& field, unsigned offset) { field = DecodeInt32(bytes + offset); });
    return settings;
}

void EncodeSettings3D(const Settings3D& settings, uint8_t (&bytes)[kSettings3DSize]) {
    // The const record makes the visitor receive const fields, so encoding cannot alter the
    // settings.
    ForEachSettings3DField(settings,
                           [&](const int32_t& field, unsigned offset) { EncodeInt32(field, bytes + offset); });
}
