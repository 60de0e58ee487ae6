// The colour page's slider handler driven by real trackbar notifications.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>

#include "app/control_refresh.h"
#include "colour/core/gamma_ramp.h"
#include "colour/core/store_coverage.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/panel_harness.h"

namespace {

// Sends list picks and slider moves through the open panel and checks what ends up in the global
// DriverSettings, StoreCoverage and UiState and in the value labels. SetUp opens the panel first
// and then seeds the first display's record, with different values per channel so that a copy from
// one channel into another shows. A test picks a channel or display before it moves a slider,
// because the pick decides which values the sliders show and where a move writes them. TearDown
// destroys the panel even when a test stops early at a failed assertion.
class ColourControlsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenPanelForTest());
        ColorExRecord& record = DriverSettings.colorEx[0];
        for (int ch = 0; ch < kChannelCount; ++ch) {
            record.gamma[ch] = 100 + 10 * ch;
            // Low bytes 0, 5 and 10 under upper bytes that are all set. Storing a position clears
            // the upper bytes, so a written field differs from an untouched one even when the low
            // byte stays the same.
            record.brightness[ch] = static_cast<int32_t>(0xFFFFFF00u) | static_cast<uint32_t>(5 * ch);
            record.contrast[ch] = 50 + ch;
            record.saturation[ch] = static_cast<int32_t>(0x7F000000u) | static_cast<uint32_t>(ch);
        }
        record.hue = 90;
        // No slider stands for this field, so the marker must survive a move.
        record.reserved = 0x5EED;
    }
    void TearDown() override { DestroyPanelForTest(); }
};

TEST_F(ColourControlsTest, OnAllAMoveWritesTheShownValuesIntoEveryChannel) {
    // On battery with power saving on: the refresh that the page's move starts keeps the main
    // dialog's power controls as they are.
    SendMessageW(MainItem(IDC_MAIN_POWER_SOURCE_LIST), CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL and BM_SETCHECK send the parent no notification, so both controls change
    // without a command handler running.
    SendMessageW(MainItem(IDC_MAIN_DPST_CHECK), BM_SETCHECK, BST_CHECKED, 0);
    PickItem(PageItem(kColorPage, IDC_COLOR_CHANNEL_LIST), 0);  // All: the sliders show red
    // Gamma positions count from 40: position 180 stores 180 + 40 = 220.
    MoveSlider(UiState.colorSliders[kGammaSlider], 180);
    const ColorExRecord& record = DriverSettings.colorEx[0];
    // One move stores the other channel sliders too, not just gamma: contrast 50, 51, 52 becomes
    // red's 50 throughout.
    for (int ch = 0; ch < kChannelCount; ++ch) {
        EXPECT_EQ(record.gamma[ch], 220) << ch;
        EXPECT_EQ(record.contrast[ch], 50) << ch;
        EXPECT_EQ(record.brightness[ch], 0) << ch << ": red's value, upper bytes zero";
        EXPECT_EQ(record.saturation[ch], 0) << ch;
    }
    EXPECT_EQ(record.hue, 90);
    EXPECT_EQ(record.reserved, 0x5EED);
    EXPECT_EQ(TextOf(PageItem(kColorPage, IDC_COLOR_GAMMA_VALUE)), "2.2");
    // The curve follows at once: gamma 2.2 lifts entry 1 to 20.
    EXPECT_EQ(DriverSettings.gamma[0].level[1], 20);
    EXPECT_NE(UiState.previewBitmap, nullptr);
    EXPECT_TRUE(IsWindowVisible(UiState.dpstSlider));
    EXPECT_TRUE(IsWindowEnabled(MainItem(IDC_MAIN_DPST_CHECK)));
}

TEST_F(ColourControlsTest, OnGreenOnlyGreenChangesAndHueIsRewritten) {
    // Item 0 is All, so item 2 is green, index 1 in the record's arrays.
    PickItem(PageItem(kColorPage, IDC_COLOR_CHANNEL_LIST), 2);
    EXPECT_EQ(SendMessageW(UiState.colorSliders[kContrastSlider], TBM_GETPOS, 0, 0), 11);
    MoveSlider(UiState.colorSliders[kBrightnessSlider], 0);
    const ColorExRecord& record = DriverSettings.colorEx[0];
    // Position 0 means -60, whose low byte is 256 - 60 = 196, or 0xC4.
    EXPECT_EQ(record.brightness[1], 0xC4);
    EXPECT_EQ(record.saturation[1], 1) << "the shown low byte, stored back with the upper bytes zero";
    // Gamma 110 shows at position 70 and is stored back as 70 + 40, so a slider that did not move
    // keeps its value.
    EXPECT_EQ(record.gamma[1], 110);
    EXPECT_EQ(record.contrast[1], 51);
    EXPECT_EQ(record.brightness[0], static_cast<int32_t>(0xFFFFFF00u)) << "red untouched";
    EXPECT_EQ(record.brightness[2], static_cast<int32_t>(0xFFFFFF0Au)) << "blue untouched";
    EXPECT_EQ(record.hue, 90);
    EXPECT_EQ(TextOf(PageItem(kColorPage, IDC_COLOR_BRIGHTNESS_VALUE)), "-60");
}

TEST_F(ColourControlsTest, TheDpstSliderRunsTheHandlerButLeavesTheColourRecordAlone) {
    ClickCheck(MainItem(IDC_MAIN_CUSTOM_3D_CHECK), true);
    ASSERT_EQ(DriverSettings.settings3D.mode, 3);
    // Calibrated per channel, with a hue the slider cannot show: on All the sliders show red's
    // values and the hue slider its end, none of which may be written back by a DPST step.
    ColorExRecord& record = DriverSettings.colorEx[0];
    const int32_t gamma[] = {100, 150, 200}, brightness[] = {0, 10, 20}, contrast[] = {50, 55, 60};
    for (int ch = 0; ch < kChannelCount; ++ch) {
        record.gamma[ch] = gamma[ch];
        record.brightness[ch] = brightness[ch];
        record.contrast[ch] = contrast[ch];
    }
    record.hue = 1000;
    // A copy by value, since record refers to the live settings that the handler works on.
    const ColorExRecord before = record;
    PickItem(PageItem(kColorPage, IDC_COLOR_CHANNEL_LIST), 0);
    ASSERT_EQ(SendMessageW(UiState.colorSliders[kHueSlider], TBM_GETPOS, 0, 0), 360);
    // Taken after the check box click and the channel pick, so the comparison below covers the
    // slider move alone.
    const StoreCoverageRecord marks = StoreCoverage;

    MoveSlider(UiState.dpstSlider, 3);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "every field as it was, hue 1000 included";
    EXPECT_EQ(std::memcmp(&StoreCoverage, &marks, sizeof marks), 0) << "the slot is not marked as set by the user";
    EXPECT_EQ(DriverSettings.settings3D.mode, 3) << "custom mode re-derived from the check box";
    GammaRamp expected{};
    // The record was just found unchanged, so this ramp has blue at gamma 200. A ramp built from
    // the shown positions would have red's 100 there and fail the comparison.
    ComputeGammaRamp(record, expected);
    EXPECT_EQ(std::memcmp(&DriverSettings.gamma[0], &expected, sizeof expected), 0) << "the ramp rebuilt from the record";
    EXPECT_NE(UiState.previewBitmap, nullptr);
    EXPECT_EQ(SendMessageW(UiState.dpstSlider, TBM_GETPOS, 0, 0), 3) << "the level itself is stored at commit";

    // A move of a colour slider still writes and marks: the same notification, another sender.
    MoveSlider(UiState.colorSliders[kHueSlider], 200);
    EXPECT_EQ(record.hue, 200);
    EXPECT_EQ(record.gamma[2], 100) << "on All, red's values go into blue";
    EXPECT_TRUE(StoreCoverage.colorExSet[0]);
    EXPECT_TRUE(StoreCoverage.colorExWritable[0]);
}

TEST_F(ColourControlsTest, TheSecondDisplaysRecordIsShownAndEdited) {
    // Set before the pick, because selecting the display is what brings its values into the label.
    DriverSettings.colorEx[1].gamma[0] = 300;
    PickItem(PageItem(kColorPage, IDC_COLOR_DISPLAY_LIST), 1);
    EXPECT_EQ(TextOf(PageItem(kColorPage, IDC_COLOR_GAMMA_VALUE)), "3.0");
    MoveSlider(UiState.colorSliders[kContrastSlider], 60);
    // Position 60 is the top of the contrast slider: 60 + 40 = 100.
    EXPECT_EQ(DriverSettings.colorEx[1].contrast[0], 100);
    EXPECT_EQ(DriverSettings.colorEx[0].contrast[0], 50) << "the first display untouched";
}

}  // namespace
