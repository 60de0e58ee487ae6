// Any bytes as the three stored records: decoding then encoding gives back the same bytes, and
// the low-byte fields read inside a signed byte's range.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "settings/core/record_codec.h"

namespace {

template <unsigned Size, typename Record>
void RoundTrip(const uint8_t* data, size_t size, Record (*decode)(const uint8_t (&)[Size]),
               void (*encode)(const Record&, uint8_t (&)[Size])) {
    uint8_t stored[Size] = {};
    std::memcpy(stored, data, size < Size ? size : Size);
    uint8_t again[Size];
    encode(decode(stored), again);
    if (std::memcmp(stored, again, Size) != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RoundTrip<kColorExRecordSize, ColorExRecord>(data, size, DecodeColorEx, EncodeColorEx);
    RoundTrip<kGammaRampSize, GammaRamp>(data, size, DecodeGammaRamp, EncodeGammaRamp);
    RoundTrip<kSettings3DSize, Settings3D>(data, size, DecodeSettings3D, EncodeSettings3D);
    if (size >= 4) {
        const int32_t field = DecodeInt32(data);
        const int32_t low = LowByteSigned(field);
        if (low < -128 || low > 127 || LowByteSigned(LowByteField(low)) != low) __builtin_trap();
    }
    return 0;
}
