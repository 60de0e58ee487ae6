// Drawn straight at its size, as DrawCurvePicture draws at 256: the background once, then each
// channel's lit point as a block, channels that meet mixed. The blocks tile the square, so this is
// the 96-dpi picture with every pixel made a block, at the cost of one fill and 768 blocks.
#include "colour/core/scaled_curve_picture.h"

#include <algorithm>
#include <cstddef>

int CurvePictureSizeAt(unsigned dpi) {
    return static_cast<int>((static_cast<uint64_t>(dpi) * kCurvePictureSize + 48) / 96);
}

int BlockStart(int i, int size) {
    return static_cast<int>(static_cast<int64_t>(i) * size / kCurvePictureSize);
}

void DrawScaledCurvePicture(const GammaRamp& ramp, int size, uint32_t* pixels) {
    // At 96 dpi every block is one pixel: the picture itself, at its own cost.
    if (size == kCurvePictureSize) return DrawCurvePicture(ramp, pixels);
    int starts[kCurvePictureSize + 1];
    for (int i = 0; i <= kCurvePictureSize; ++i) starts[i] = BlockStart(i, size);
    const size_t stride = static_cast<size_t>(size);
    std::fill_n(pixels, stride * stride, kCurveBackground);
    for (int column = 0; column < kCurvePictureSize; ++column) {
        const int left = starts[column], width = starts[column + 1] - left;
        for (int ch = 0; ch < kChannelCount; ++ch) {
            const int row = std::min<int>(ramp.level[ch * kRampLevels + column], kCurvePictureSize - 1);
            uint32_t* line = pixels + static_cast<size_t>(starts[row]) * stride + left;
            for (int y = starts[row]; y < starts[row + 1]; ++y, line += stride)
                for (int x = 0; x < width; ++x) line[x] |= kCurveChannelColour[ch];
        }
    }
}
