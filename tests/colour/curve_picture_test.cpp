// The curve picture on the colour page: set after the preview tick, drawn from the selected
// display's ramp, and replaced without leaking bitmaps.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "colour/gamma_preview.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "tests/support/panel_harness.h"
#include "tests/support/record_fixtures.h"

namespace {

HWND Picture() { return GetDlgItem(UiState.pages[kColorPage], IDC_COLOR_CURVE_PICTURE); }

HBITMAP ShownBitmap() { return reinterpret_cast<HBITMAP>(SendMessageW(Picture(), STM_GETIMAGE, IMAGE_BITMAP, 0)); }

// The shown bitmap's pixels, bottom row first, as 32-bit BGRA.
std::vector<uint32_t> ShownPixels() {
    std::vector<uint32_t> pixels(256 * 256);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 256;
    info.bmiHeader.biHeight = 256;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, ShownBitmap(), 0, 256, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(rows, 256);
    return pixels;
}

class CurvePictureTest : public testing::Test {
protected:
    void SetUp() override {
        dialog = CreatePanelForTest();
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override { DestroyPanelForTest(); }
    HWND dialog = nullptr;
};

TEST_F(CurvePictureTest, TheTickAfterShowingDrawsTheSelectedDisplaysCurve) {
    DriverSettings.colorEx[0] = UniformRecord(100, 0, 50);
    DriverSettings.colorEx[1] = UniformRecord(100, 0, 40);
    for (uint16_t& level : DriverSettings.gamma[1].level) level = 7;
    ShowPanelForTest(dialog);
    PumpMessages(100);
    ASSERT_NE(ShownBitmap(), nullptr);
    EXPECT_NE(UiState.previewBitmap, nullptr);
    for (int i = 0; i < kRampLevels; ++i) ASSERT_EQ(DriverSettings.gamma[0].level[i], i);

    const std::vector<uint32_t> pixels = ShownPixels();
    const auto at = [&](int row, int column) { return pixels[row * 256 + column] & 0x00FFFFFFu; };
    for (int i : {0, 1, 64, 128, 200, 255}) EXPECT_EQ(at(i, i), 0xFFFFFFu) << i;  // white diagonal
    EXPECT_EQ(at(10, 200), 0u);
    EXPECT_EQ(at(255, 0), 0u);
    // The other display's ramp is left as it was.
    for (uint16_t level : DriverSettings.gamma[1].level) ASSERT_EQ(level, 7);
}

TEST_F(CurvePictureTest, TheSecondDisplaysRampIsRebuiltWhenItIsSelected) {
    DriverSettings.colorEx[1] = UniformRecord(100, 0, 40);
    SendDlgItemMessageW(UiState.pages[kColorPage], IDC_COLOR_DISPLAY_LIST, CB_SETCURSEL, 1, 0);
    RebuildGammaRamp();
    EXPECT_EQ(DriverSettings.gamma[1].level[255], 204);
    EXPECT_EQ(DriverSettings.gamma[0].level[255], 0) << "slot 0 untouched";
    const std::vector<uint32_t> pixels = ShownPixels();
    EXPECT_EQ(pixels[204 * 256 + 255] & 0x00FFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(pixels[255 * 256 + 255] & 0x00FFFFFFu, 0u);
}

TEST_F(CurvePictureTest, TwoThousandRebuildsLeakNoBitmap) {
    DriverSettings.colorEx[0] = UniformRecord(220, 0, 50);
    RebuildGammaRamp();
    const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    // Every bitmap the control showed and every one we set must be gone once replaced. Handles
    // can be reused, so only handles that are not shown now count.
    std::set<HBITMAP> replaced;
    for (int i = 0; i < 2000; ++i) {
        const HBITMAP shown = ShownBitmap();
        const HBITMAP ours = UiState.previewBitmap;
        DriverSettings.colorEx[0].gamma[0] = 40 + i % 460;  // a new ramp now and then
        RebuildGammaRamp();
        for (HBITMAP old : {shown, ours})
            if (old && old != ShownBitmap() && old != UiState.previewBitmap) replaced.insert(old);
    }
    int alive = 0;
    for (HBITMAP old : replaced)
        if (old != ShownBitmap() && old != UiState.previewBitmap && GetObjectType(old) == OBJ_BITMAP) ++alive;
    EXPECT_EQ(alive, 0) << "of " << replaced.size() << " replaced bitmaps";
    const DWORD gdiAfter = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    EXPECT_LE(gdiAfter, gdiBefore + 2);  // both counts are 0 where Wine does not count GDI objects
}

}  // namespace
