// The curve picture on the colour page: set after the preview tick, drawn from the selected
// display's ramp, replaced without leaking bitmaps, and left as it is by a rebuild with nothing new.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <set>
#include <vector>

#include "colour/core/gamma_ramp.h"
#include "colour/core/store_coverage.h"
#include "colour/gamma_preview.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_harness.h"
#include "tests/support/process_resources.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/store_seed.h"

namespace {

HWND Picture() { return GetDlgItem(UiState.pages[kColorPage], IDC_COLOR_CURVE_PICTURE); }

HBITMAP ShownBitmap() { return reinterpret_cast<HBITMAP>(SendMessageW(Picture(), STM_GETIMAGE, IMAGE_BITMAP, 0)); }

// The shown bitmap's pixels, bottom row first, as 32-bit BGRA, for a picture of size x size.
std::vector<uint32_t> ShownPixels(int size = kCurvePictureSize) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, ShownBitmap(), 0, static_cast<UINT>(size), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(rows, size);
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
    const int gdiBefore = GdiObjectCount();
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
    if (gdiBefore >= 0) {
        EXPECT_LE(GdiObjectCount(), gdiBefore + 2);
    }
}

// The window's scale: a scale change alone makes the next rebuild draw the picture anew at the
// new size, each point of the 96-dpi picture a block, and back at 96 dpi it is that picture again.
TEST_F(CurvePictureTest, AtEachScaleThePictureIsThe96DpiPictureInWholePixelBlocks) {
    ColorExRecord record = UniformRecord(100, 0, 50);
    record.contrast[2] = 40;
    record.gamma[0] = 300;
    DriverSettings.colorEx[0] = record;
    ASSERT_EQ(UiState.windowDpi, 96u) << "the test prefix runs at 100 %";
    RebuildGammaRamp();
    std::vector<uint32_t> base(kCurvePicturePixels);
    DrawCurvePicture(DriverSettings.gamma[0], base.data());
    ASSERT_TRUE(ShownPixels() == base);
    const struct {
        UINT dpi;
        int size;
    } kScales[] = {{144, 384}, {192, 512}, {120, 320}, {96, 256}};
    for (const auto& scale : kScales) {
        SCOPED_TRACE(scale.dpi);
        UiState.windowDpi = scale.dpi;
        SizeCurvePicture();
        RebuildGammaRamp();
        RECT control;
        GetWindowRect(Picture(), &control);
        EXPECT_EQ(control.right - control.left, scale.size);
        EXPECT_EQ(control.bottom - control.top, scale.size);
        DIBSECTION ours{};
        ASSERT_EQ(GetObjectW(UiState.previewBitmap, sizeof ours, &ours), static_cast<int>(sizeof ours));
        EXPECT_EQ(ours.dsBm.bmWidth, scale.size);
        EXPECT_EQ(ours.dsBm.bmHeight, scale.size);
        // Block j holds the columns (and memory rows) floor(jN/256) .. floor((j+1)N/256) - 1.
        std::vector<int> source(static_cast<size_t>(scale.size), -1);
        for (int j = 0; j < kCurvePictureSize; ++j)
            for (int x = j * scale.size / kCurvePictureSize; x < (j + 1) * scale.size / kCurvePictureSize; ++x)
                source[x] = j;
        const std::vector<uint32_t> shown = ShownPixels(scale.size);
        for (int y = 0; y < scale.size; ++y)
            for (int x = 0; x < scale.size; ++x)
                ASSERT_EQ(shown[static_cast<size_t>(y) * scale.size + x], base[source[y] * kCurvePictureSize + source[x]])
                    << "pixel " << x << ", memory row " << y;
    }
    EXPECT_TRUE(ShownPixels() == base) << "back at 96 dpi, the 96-dpi picture byte for byte";
}

// A rebuild with nothing new leaves the ramp and the picture as they are.

void RepaintMainDialog() {
    RedrawWindow(UiState.mainDialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Press(int id) {
    SendMessageW(UiState.mainDialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(MainItem(id)));
}

// Cancel ends by closing the panel; the close is held back here so that what its rebuild left
// can still be looked at.
int g_closesHeld;

LRESULT CALLBACK HoldClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_CLOSE) {
        ++g_closesHeld;
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

int g_notifications;
int g_imagesSet;

LRESULT CALLBACK CountNotifications(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_NOTIFY) ++g_notifications;
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK CountImagesSet(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == STM_SETIMAGE) ++g_imagesSet;
    return DefSubclassProc(window, message, wParam, lParam);
}

void SeedStoreWithoutFirstRamp() {
    SeedDemoStore();
    RemoveValue(StoreValue::GammaDisplay0);
}

void SwitchLanguage() {
    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 1);
    RepaintMainDialog();
}

void SwitchDisplay() {
    PickItem(PageItem(kColorPage, IDC_COLOR_DISPLAY_LIST), 1);
    RepaintMainDialog();
}

struct ChangeCase {
    const char* name;
    void (*seed)();
    void (*change)();  // what the user does, and the repaint that follows where it does not rebuild itself
    bool closes;
};

const ChangeCase kChanges[] = {
    {"slider move", SeedDemoStore, [] { MoveSlider(UiState.colorSliders[kGammaSlider], 20); }, false},
    {"Cancel with nothing edited: the stored ramp put back", SeedDemoStore, [] { Press(IDC_MAIN_CANCEL); }, true},
    {"Cancel after a move",
     SeedDemoStore,
     [] {
         MoveSlider(UiState.colorSliders[kGammaSlider], 20);
         Press(IDC_MAIN_CANCEL);
     },
     true},
    {"language switch: the stored ramp read again", SeedDemoStore, SwitchLanguage, false},
    // The record is read in full again and the ramp not at all: the ramp in memory is the one last
    // computed, but the reload has unmarked it.
    {"language switch: ramp not stored, record read again", SeedStoreWithoutFirstRamp, SwitchLanguage, false},
    {"Recovery Default", SeedDemoStore, [] { Press(IDC_MAIN_RECOVERY_DEFAULT); }, false},
    {"display switch", SeedDemoStore, SwitchDisplay, false},
    {"picture taken from the control",
     SeedDemoStore,
     [] {
         const auto held = reinterpret_cast<HBITMAP>(SendMessageW(Picture(), STM_SETIMAGE, IMAGE_BITMAP, 0));
         if (held && held != UiState.previewBitmap) DeleteObject(held);
         RepaintMainDialog();
     },
     false},
};

TEST(UnchangedRebuild, AfterEveryChangeTheRampPictureAndMarksAreAFullRebuilds) {
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenPanelOnStore(c.seed));
        SetWindowSubclass(UiState.mainDialog, HoldClose, 1, 0);
        RepaintMainDialog();  // rebuilds with nothing new before the change
        GammaRamp before[kDisplaySlotCount];
        std::memcpy(before, DriverSettings.gamma, sizeof before);
        g_closesHeld = 0;
        c.change();
        EXPECT_EQ(g_closesHeld, c.closes ? 1 : 0);
        const int slot = CurrentDisplaySlot();
        const int other = 1 - slot;
        GammaRamp expected{};
        ComputeGammaRamp(DriverSettings.colorEx[slot], expected);
        EXPECT_EQ(std::memcmp(&DriverSettings.gamma[slot], &expected, sizeof expected), 0) << "slot " << slot;
        EXPECT_EQ(std::memcmp(&DriverSettings.gamma[other], &before[other], sizeof before[other]), 0) << "the other slot's ramp";
        std::vector<uint32_t> drawn(kCurvePicturePixels);
        DrawCurvePicture(expected, drawn.data());
        EXPECT_TRUE(ShownPixels() == drawn);
        EXPECT_EQ(GetObjectType(UiState.previewBitmap), static_cast<DWORD>(OBJ_BITMAP));
        // The commit's rule for the ramp follows what a full rebuild marks; marking again changes nothing.
        const StoreCoverageRecord marks = StoreCoverage;
        MarkGammaRebuilt(slot);
        EXPECT_EQ(std::memcmp(&marks, &StoreCoverage, sizeof marks), 0);
        RemoveWindowSubclass(UiState.mainDialog, HoldClose, 1);
        DestroyPanelForTest();
    }
}

class UnchangedRebuildTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
        RepaintMainDialog();
        SetWindowSubclass(UiState.mainDialog, CountNotifications, 1, 0);
        SetWindowSubclass(Picture(), CountImagesSet, 1, 0);
        g_notifications = 0;
        g_imagesSet = 0;
    }
    void TearDown() override {
        RemoveWindowSubclass(Picture(), CountImagesSet, 1);
        RemoveWindowSubclass(UiState.mainDialog, CountNotifications, 1);
        DestroyPanelForTest();
    }
};

TEST_F(UnchangedRebuildTest, ARepaintWithNothingChangedSetsNoNewBitmap) {
    const HBITMAP ours = UiState.previewBitmap;
    const HBITMAP shown = ShownBitmap();
    ASSERT_NE(ours, nullptr);
    RepaintMainDialog();
    EXPECT_GT(g_notifications, 0) << "the repaint asked for rebuilds";
    EXPECT_EQ(g_imagesSet, 0);
    EXPECT_EQ(UiState.previewBitmap, ours);
    EXPECT_EQ(ShownBitmap(), shown);
    EXPECT_EQ(GetObjectType(ours), static_cast<DWORD>(OBJ_BITMAP));
}

TEST_F(UnchangedRebuildTest, TwoThousandRepaintsLeakNothing) {
    // The DPST check box repaints alone; with common controls 6 it notifies the main dialog before
    // erasing and before painting, as every button of a full repaint does.
    const HWND check = MainItem(IDC_MAIN_DPST_CHECK);
    const auto repaint = [check] { RedrawWindow(check, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); };
    for (int i = 0; i < 50; ++i) repaint();
    const int gdiBefore = GdiObjectCount();
    const size_t committedBefore = CommittedBytes();
    g_notifications = 0;
    for (int i = 0; i < 2000; ++i) repaint();
    const int gdiAfter = GdiObjectCount();
    const size_t committedAfter = CommittedBytes();
    EXPECT_GE(g_notifications, 2000) << "every repaint asked for a rebuild";
    if (gdiBefore >= 0) {
        EXPECT_LE(gdiAfter, gdiBefore + 2);
    }
    // One picture left behind every 100 repaints would be 5 MiB.
    EXPECT_LT(committedAfter, committedBefore + 2 * 1024 * 1024) << committedBefore << " -> " << committedAfter;
}

}  // namespace
