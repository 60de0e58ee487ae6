// The curve picture at a window's scale: its size, and every pixel of the scaled picture against
// the 96-dpi picture by the block rule, for ramps with points that meet, jump and lie at the edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "colour/core/gamma_ramp.h"
#include "colour/core/scaled_curve_picture.h"
#include "tests/support/record_fixtures.h"

namespace {

TEST(ScaledCurvePicture, SizeIsTheRoundedScaleOf256) {
    const struct {
        unsigned dpi;
        int size;
    } kCases[] = {{96, 256}, {120, 320}, {144, 384}, {168, 448}, {192, 512}, {288, 768},
                  // 256 s not whole: 266.67, 293.33, 234.67 and 192.5 rounded to the nearest
                  {100, 267}, {110, 293}, {88, 235}, {72, 192}, {1, 3}};
    for (const auto& c : kCases) EXPECT_EQ(CurvePictureSizeAt(c.dpi), c.size) << c.dpi;
}

struct RampCase {
    const char* name;
    ColorExRecord record;
};

// Blue apart from red and green (mixed points), a steep curve whose points jump rows, and a dark
// curve lying along the bottom row with a jump to the top.
std::vector<RampCase> RampCases() {
    ColorExRecord apart = UniformRecord(100, 0, 50);
    apart.contrast[2] = 40;
    ColorExRecord dark = UniformRecord(20, 0, 50);
    dark.gamma[1] = 600;
    return {{"identity, blue apart", apart}, {"steep", UniformRecord(400, 0, 70)}, {"dark", dark}};
}

TEST(ScaledCurvePicture, EveryPixelIsItsBlocksPixelOfThe96DpiPicture) {
    for (const RampCase& ramp : RampCases()) {
        GammaRamp levels;
        ComputeGammaRamp(ramp.record, levels);
        std::vector<uint32_t> base(kCurvePicturePixels);
        DrawCurvePicture(levels, base.data());
        for (unsigned dpi : {96u, 110u, 120u, 144u, 168u, 192u, 288u, 72u}) {
            SCOPED_TRACE(testing::Message() << ramp.name << " at " << dpi << " dpi");
            const int size = CurvePictureSizeAt(dpi);
            // Each output column (and memory row) x belongs to the source column j with
            // floor(j N / 256) <= x < floor((j + 1) N / 256).
            std::vector<int> source(static_cast<size_t>(size), -1);
            for (int j = 0; j < kCurvePictureSize; ++j)
                for (int x = j * size / kCurvePictureSize; x < (j + 1) * size / kCurvePictureSize; ++x) source[x] = j;
            const size_t area = static_cast<size_t>(size) * static_cast<size_t>(size);
            constexpr uint32_t kGuard = 0x5A5A5A5Au;
            std::vector<uint32_t> pixels(area + 64, kGuard);
            DrawScaledCurvePicture(levels, size, pixels.data());
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    ASSERT_EQ(pixels[static_cast<size_t>(y) * size + x], base[source[y] * kCurvePictureSize + source[x]])
                        << "pixel " << x << ", memory row " << y;
            for (size_t i = area; i < pixels.size(); ++i) ASSERT_EQ(pixels[i], kGuard) << "written past the picture";
        }
    }
}

TEST(ScaledCurvePicture, EveryPointIsABlockOneOrTwoRowsHighAt150Percent) {
    GammaRamp levels;
    ComputeGammaRamp(UniformRecord(400, 0, 70), levels);  // steep: neighbouring points rows apart
    const int size = CurvePictureSizeAt(144);             // s = 1.5
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    DrawScaledCurvePicture(levels, size, pixels.data());
    // Lit pixels in each output column: a block of the point's height, 1 or 2 rows at 1.5.
    for (int x = 0; x < size; ++x) {
        int lit = 0;
        for (int y = 0; y < size; ++y) lit += pixels[static_cast<size_t>(y) * size + x] != kCurveBackground;
        ASSERT_GE(lit, 1) << x;
        ASSERT_LE(lit, 2) << x;
    }
}

}  // namespace
