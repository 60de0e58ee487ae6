// Any 56 bytes as a stored colour record: every ramp entry in 0..255 and a picture of at most one
// lit pixel per channel and column, with no sanitizer report.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "colour/core/gamma_ramp.h"
#include "settings/core/record_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kColorExRecordSize) return 0;
    uint8_t bytes[kColorExRecordSize];
    std::memcpy(bytes, data, kColorExRecordSize);
    const ColorExRecord record = DecodeColorEx(bytes);
    GammaRamp ramp;
    ComputeGammaRamp(record, ramp);
    for (uint16_t level : ramp.level)
        if (level > 255) __builtin_trap();
    std::vector<uint32_t> pixels(kCurvePicturePixels);
    DrawCurvePicture(ramp, pixels.data());
    size_t lit = 0;
    for (uint32_t pixel : pixels) lit += pixel != kCurveBackground;
    if (lit > static_cast<size_t>(kChannelCount * kCurvePictureSize)) __builtin_trap();
    return 0;
}
