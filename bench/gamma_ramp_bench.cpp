// The curve rebuild of the core against its floor (filling the picture's memory once) and against
// a literal per-pixel reference; prints the ratios measured in this run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "colour/core/gamma_ramp.h"
#include "colour/core/scaled_curve_picture.h"
#include "settings/core/record_codec.h"

namespace {

// A record as a gamma-slider drag leaves it: with the channel list on All the three channels are
// equal; edited one by one they differ.
ColorExRecord DragRecord(int step, bool distinctChannels = true) {
    ColorExRecord record{};
    for (int ch = 0; ch < kChannelCount; ++ch) {
        record.gamma[ch] = 40 + step % 460;
        record.brightness[ch] = LowByteField(step % 40 - 20);
        record.contrast[ch] = distinctChannels ? 45 + ch * 5 : 50;
    }
    return record;
}

std::vector<uint32_t> g_pixels(kCurvePicturePixels);

// The repaint case: the same record again and again (every WM_NOTIFY of a trackbar's paint).
void RebuildSameRecord(benchmark::State& state) {
    const ColorExRecord record = DragRecord(180);
    GammaRamp ramp;
    for (auto _ : state) {
        ComputeGammaRamp(record, ramp);
        DrawCurvePicture(ramp, g_pixels.data());
        benchmark::DoNotOptimize(g_pixels.data());
    }
}

// The drag case: a new gamma and brightness on every call; argument 0 keeps the channels alike
// (the channel list on All), 1 makes them distinct.
void RebuildWhileDragging(benchmark::State& state) {
    const bool distinct = state.range(0) != 0;
    GammaRamp ramp;
    int step = 0;
    for (auto _ : state) {
        ComputeGammaRamp(DragRecord(step++, distinct), ramp);
        DrawCurvePicture(ramp, g_pixels.data());
        benchmark::DoNotOptimize(g_pixels.data());
    }
}

// The drag case with distinct channels at a window's scale (argument: its dpi), drawn straight
// at round(256 s) pixels square.
void RebuildWhileDraggingAtScale(benchmark::State& state) {
    const int size = CurvePictureSizeAt(static_cast<unsigned>(state.range(0)));
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    GammaRamp ramp;
    int step = 0;
    for (auto _ : state) {
        ComputeGammaRamp(DragRecord(step++), ramp);
        DrawScaledCurvePicture(ramp, size, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}

void FloorFillPicture(benchmark::State& state) {
    for (auto _ : state) {
        std::fill_n(g_pixels.data(), kCurvePicturePixels, kCurveBackground);
        benchmark::DoNotOptimize(g_pixels.data());
    }
}

// The procedure word for word: every entry computed, every pixel decided by comparing the three
// channels' entries with its row.
void LiteralReference(benchmark::State& state) {
    int step = 0;
    for (auto _ : state) {
        const ColorExRecord record = DragRecord(step++);
        uint16_t ramp[kChannelCount][kRampLevels];
        for (int ch = 0; ch < kChannelCount; ++ch) {
            const int b = LowByteSigned(record.brightness[ch]);
            const int k = record.contrast[ch];
            const double e = 100.0 / record.gamma[ch];
            for (int i = 0; i < kRampLevels; ++i) {
                const int n = i + b;
                int v = k <= 50 ? n * k / 50 : n * (2 * k - 75) / 25;
                v = v >= 256 ? 255 : v < 0 ? 0 : v;
                int out = static_cast<int>(255.0 * std::pow(v / 255.0, e));
                ramp[ch][i] = static_cast<uint16_t>(out >= 256 ? 255 : out < 0 ? 0 : out);
            }
        }
        for (int r = 0; r < kCurvePictureSize; ++r)
            for (int j = 0; j < kCurvePictureSize; ++j)
                g_pixels[r * kCurvePictureSize + j] = 0xFF000000u | (ramp[0][j] == r ? 0xFF0000u : 0) |
                                                       (ramp[1][j] == r ? 0xFF00u : 0) | (ramp[2][j] == r ? 0xFFu : 0);
        benchmark::DoNotOptimize(g_pixels.data());
    }
}

BENCHMARK(RebuildSameRecord);
BENCHMARK(RebuildWhileDragging)->Arg(0)->Arg(1);
BENCHMARK(RebuildWhileDraggingAtScale)->Arg(96)->Arg(120)->Arg(144)->Arg(192);
BENCHMARK(FloorFillPicture);
BENCHMARK(LiteralReference);

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ns = [&](const char* name) { return reporter.nanoseconds[name]; };
    const double floor = ns("FloorFillPicture");
    if (floor <= 0 || ns("RebuildSameRecord") <= 0) return 0;
    std::printf("\nrebuild (same record) / floor              %.2f\n", ns("RebuildSameRecord") / floor);
    std::printf("rebuild (drag, channels alike) / floor     %.2f\n", ns("RebuildWhileDragging/0") / floor);
    std::printf("rebuild (drag, channels distinct) / floor  %.2f\n", ns("RebuildWhileDragging/1") / floor);
    std::printf("literal reference / rebuild (drag, distinct) %.2f\n", ns("LiteralReference") / ns("RebuildWhileDragging/1"));
    // The budget at a scale: the 96-dpi drag's figure times the picture's pixel count.
    for (int dpi : {96, 120, 144, 192}) {
        const double size = CurvePictureSizeAt(static_cast<unsigned>(dpi));
        const double budget = ns("RebuildWhileDragging/1") * size * size / kCurvePicturePixels;
        std::printf("drag at %3d dpi (%3.0f px square) / (96-dpi drag x pixel count) %.2f\n", dpi, size,
                    ns(("RebuildWhileDraggingAtScale/" + std::to_string(dpi)).c_str()) / budget);
    }
    return 0;
}
