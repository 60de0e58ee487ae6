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
    std::fill_n(pixels, static_cast<size_t>(size) * static_cast<size_t>(size), kCurveBackground);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const uint16_t* levels = ramp.level + ch * kRampLevels;
        for (int column = 0; column < kCurvePictureSize; ++column) {
            const int row = std::min<int>(levels[column], kCurvePictureSize - 1);
            const int left = BlockStart(column, size), right = BlockStart(column + 1, size);
            for (int y = BlockStart(row, size); y < BlockStart(row + 1, size); ++y) {
                uint32_t* line = pixels + static_cast<size_t>(y) * static_cast<size_t>(size);
                for (int x = left; x < right; ++x) line[x] |= kCurveChannelColour[ch];
            }
        }
    }
}
