// Under Wine, in-process: the whole RebuildGammaRamp (ramp, new DIB section, pixels, STM_SETIMAGE)
// against its floor (a new DIB section filled with the background and set into the control), and
// a rebuild with nothing new since the last one, at 100, 150 and 200 %.
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "bench/windows/median.h"
#include "colour/core/gamma_ramp.h"
#include "colour/core/scaled_curve_picture.h"
#include "colour/gamma_preview.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "tests/support/panel_harness.h"
#include "tests/support/scratch_registry.h"

namespace {

constexpr int kCalls = 1000;

}  // namespace

int main() {
    BeginScratchRegistry();
    const HWND dialog = CreatePanelForTest();
    ShowPanelForTest(dialog);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        DriverSettings.colorEx[0].gamma[ch] = 220;
        DriverSettings.colorEx[0].contrast[ch] = 50 + ch;
    }

    // At each window scale, the picture and its control at that scale's size.
    for (UINT dpi : {96u, 144u, 192u}) {
        UiState.windowDpi = dpi;
        SizeCurvePicture();
        const int size = CurvePictureSizeAt(dpi);
        const double rebuildSame = MedianMicroseconds(kCalls, [](int) { RebuildGammaRamp(); });
        const double rebuildDrag = MedianMicroseconds(kCalls, [](int i) {
            for (int ch = 0; ch < kChannelCount; ++ch) DriverSettings.colorEx[0].gamma[ch] = 40 + i % 460;
            RebuildGammaRamp();
        });
        HBITMAP floorBitmap = nullptr;
        const double floor = MedianMicroseconds(kCalls, [&](int) {
            const HBITMAP old = floorBitmap;
            if (old) DeleteObject(old);
            void* pixels = nullptr;
            floorBitmap = CreateCurveBitmap(size, &pixels);
            if (pixels) std::fill_n(static_cast<uint32_t*>(pixels), size * size, kCurveBackground);
            SetCurvePicture(floorBitmap, old);
        });
        if (floorBitmap) DeleteObject(floorBitmap);

        std::printf("at %u dpi, %d x %d pixels:\n", dpi, size, size);
        std::printf("RebuildGammaRamp, nothing new:     median %8.1f us\n", rebuildSame);
        std::printf("RebuildGammaRamp, while dragging:  median %8.1f us\n", rebuildDrag);
        std::printf("floor (DIB section, fill, set):    median %8.1f us\n", floor);
        std::printf("rebuild (nothing new) / floor      %8.4f\n", rebuildSame / floor);
        std::printf("rebuild (drag) / floor             %8.2f\n", rebuildDrag / floor);
    }
    DestroyPanelForTest();
    EndScratchRegistry();
    return 0;
}
