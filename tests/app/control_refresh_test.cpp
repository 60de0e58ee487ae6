// RefreshControls from a seeded working copy: power, 3D, display mode and colour controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include "app/control_refresh.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/panel_harness.h"

namespace {

// Runs RefreshControls on a real panel: a test writes values into the DriverSettings working copy
// or picks items in the panel's own lists, refreshes, and reads back what the controls then show.
// The fixture opens a panel for each test and destroys it afterwards. Refresh sets the power
// source and the DPST check mark first, because the refresh depends on the state of those two
// controls. The cases of one test share a panel, so a later case also shows that nothing is left
// over from an earlier one.
class RefreshTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, so
        // DestroyPanelForTest is called after a failed open as well.
        ASSERT_TRUE(OpenPanelForTest());
    }
    void TearDown() override { DestroyPanelForTest(); }

    static void Refresh(long powerSource, bool dpstChecked) {
        // CB_SETCURSEL and BM_SETCHECK send the parent no CBN_SELCHANGE or BN_CLICKED, so no
        // handler runs and what changes next is the work of RefreshControls.
        SendMessageW(MainItem(IDC_MAIN_POWER_SOURCE_LIST), CB_SETCURSEL, powerSource, 0);
        SendMessageW(MainItem(IDC_MAIN_DPST_CHECK), BM_SETCHECK, dpstChecked ? BST_CHECKED : BST_UNCHECKED, 0);
        RefreshControls();
    }
};

TEST_F(RefreshTest, PowerPlanOfTheShownSource) {
    // Source 0 shows the AC value, source 1 the DC value. Only bits 12 to 14 count: 0x1000 is item
    // 0, 0x2003 is item 1 and 0x4000 is item 2. 0xFFFF9FFF has just 0x1000 of the three set, so it
    // is item 0; 0x3000 has two set and 0 none, which leaves no selection (-1).
    const struct {
        long source;
        uint32_t ac, dc;
        long item;
    } cases[] = {
        {0, 0x1000, 0x4000, 0}, {1, 0x1000, 0x4000, 2}, {0, 0x3000, 0, -1}, {1, 0x3000, 0, -1},
        {0, 0, 0, -1},          {0, 0xFFFF9FFFu, 0, 0},  {0, 0x2003, 0, 1},
    };
    for (const auto& c : cases) {
        DriverSettings.ACPowerPolicyVersion = c.ac;
        DriverSettings.DCPowerPolicyVersion = c.dc;
        Refresh(c.source, false);
        EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_POWER_PLAN_LIST)), c.item) << c.source << std::hex << " " << c.ac;
    }
}

TEST_F(RefreshTest, DpstControlsOnlyOnBatteryWithDpstChecked) {
    // Source 1 enables the check box whatever its mark; the slider and its labels need source 1
    // and the mark together.
    const struct {
        long source;
        bool checked;
        bool checkEnabled;
        bool sliderShown;
    } cases[] = {{0, true, false, false}, {1, true, true, true}, {1, false, true, false}, {0, false, false, false}};
    for (const auto& c : cases) {
        Refresh(c.source, c.checked);
        EXPECT_EQ(IsWindowEnabled(MainItem(IDC_MAIN_DPST_CHECK)) != 0, c.checkEnabled) << c.source << c.checked;
        EXPECT_EQ(IsChecked(MainItem(IDC_MAIN_DPST_CHECK)), c.checked) << "the check mark is left alone";
        // IsWindowVisible also asks the parents, so the second row holds only while the panel
        // itself is shown.
        for (int id : {IDC_MAIN_DPST_SLIDER, IDC_MAIN_DPST_LEFT_LABEL, IDC_MAIN_DPST_RIGHT_LABEL})
            EXPECT_EQ(IsWindowVisible(MainItem(id)) != 0, c.sliderShown) << id << " " << c.source << c.checked;
    }
}

TEST_F(RefreshTest, CustomModeEnablesTheOptionListsAndDisablesThePresets) {
    // A first value of 3 means custom and names no preset, so the refresh has to leave this
    // selection as it finds it.
    SendMessageW(UiState.presetCombo, CB_SETCURSEL, 2, 0);
    DriverSettings.settings3D = {3, 2, 1, 16, 0};
    Refresh(0, false);
    EXPECT_TRUE(IsChecked(MainItem(IDC_MAIN_CUSTOM_3D_CHECK)));
    EXPECT_FALSE(IsWindowEnabled(UiState.presetCombo));
    EXPECT_EQ(SelectionOf(UiState.presetCombo), 2) << "the preset chosen before stays shown";
    const int custom[] = {IDC_MAIN_TEXTURE_QUALITY_LABEL, IDC_MAIN_ANISOTROPY_LABEL, IDC_MAIN_VERTEX_PROCESSING_LABEL,
                          IDC_MAIN_VSYNC_LABEL, IDC_MAIN_TEXTURE_QUALITY_LIST, IDC_MAIN_ANISOTROPY_LIST,
                          IDC_MAIN_VERTEX_PROCESSING_LIST, IDC_MAIN_VSYNC_LIST};
    for (int id : custom) EXPECT_TRUE(IsWindowEnabled(MainItem(id))) << id;
    EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_TEXTURE_QUALITY_LIST)), 1);
    EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_ANISOTROPY_LIST)), 4);  // 16x
    EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_VERTEX_PROCESSING_LIST)), 2);
    EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_VSYNC_LIST)), 0);

    // A first value of 1 is a preset: the box moves from item 2 to item 1. The lists are refreshed
    // although disabled, so anisotropy goes from item 4 to no selection.
    DriverSettings.settings3D = {1, 2, 1, 3, 0};  // anisotropy 3 fits no item
    Refresh(0, false);
    EXPECT_FALSE(IsChecked(MainItem(IDC_MAIN_CUSTOM_3D_CHECK)));
    EXPECT_TRUE(IsWindowEnabled(UiState.presetCombo));
    EXPECT_EQ(SelectionOf(UiState.presetCombo), 1);
    for (int id : custom) EXPECT_FALSE(IsWindowEnabled(MainItem(id))) << id;
    EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_ANISOTROPY_LIST)), -1);
    EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_VERTEX_PROCESSING_LIST)), 2) << "disabled lists keep their selection";
}

TEST_F(RefreshTest, DisplayModeListShowsTheStoredIndex) {
    // 9 comes after 0 so that the list has a selection to lose.
    for (int32_t mode : {2, 1, 0, 9, -1}) {
        DriverSettings.DisplayDeviceMode = mode;
        RefreshControls();
        EXPECT_EQ(SelectionOf(PageItem(kHotKeyPage, IDC_HOTKEY_DISPLAY_MODE_LIST)), mode >= 0 && mode < 4 ? mode : -1);
    }
}

TEST_F(RefreshTest, ChannelListChoosesTheShownFieldsAndTheHueControls) {
    ColorExRecord& record = DriverSettings.colorEx[0];
    const int32_t gammas[] = {220, 235, 45};
    for (int ch = 0; ch < kChannelCount; ++ch) {
        record.gamma[ch] = gammas[ch];
        record.contrast[ch] = 41 + ch;
        // 0xFFFFFFC4 as int32_t is -60, which puts the slider at position 0.
        record.brightness[ch] = ch == 2 ? static_cast<int32_t>(0xFFFFFFC4u) : 10 * ch;
        record.saturation[ch] = -5 * ch & 0xFF;
    }
    record.hue = 123;
    // Items 0 and 1 both show channel 0, items 2 and 3 show channels 1 and 2, and only item 0
    // shows the hue controls. The slider position is the brightness plus 60. Item 0 comes again at
    // the end to check that hidden hue controls return.
    const struct {
        long item;
        const char* gamma;
        const char* contrast;
        const char* brightness;
        int brightnessPosition;
        bool hueShown;
    } cases[] = {
        {0, "2.2", "41", "0", 60, true},
        {2, "2.3", "42", "10", 70, false},
        {3, "0.4", "43", "-60", 0, false},
        {1, "2.2", "41", "0", 60, false},
        {0, "2.2", "41", "0", 60, true},
    };
    for (const auto& c : cases) {
        SendMessageW(PageItem(kColorPage, IDC_COLOR_CHANNEL_LIST), CB_SETCURSEL, c.item, 0);
        RefreshControls();
        EXPECT_EQ(TextOf(PageItem(kColorPage, IDC_COLOR_GAMMA_VALUE)), c.gamma) << c.item;
        EXPECT_EQ(TextOf(PageItem(kColorPage, IDC_COLOR_CONTRAST_VALUE)), c.contrast) << c.item;
        EXPECT_EQ(TextOf(PageItem(kColorPage, IDC_COLOR_BRIGHTNESS_VALUE)), c.brightness) << c.item;
        EXPECT_EQ(SendMessageW(UiState.colorSliders[kBrightnessSlider], TBM_GETPOS, 0, 0), c.brightnessPosition);
        EXPECT_EQ(TextOf(PageItem(kColorPage, IDC_COLOR_HUE_VALUE)), "123");
        for (HWND hue : {UiState.colorSliders[kHueSlider], PageItem(kColorPage, IDC_COLOR_HUE_CAPTION),
                         PageItem(kColorPage, IDC_COLOR_HUE_VALUE)})
            EXPECT_EQ(IsWindowVisible(hue) != 0, c.hueShown) << c.item;
    }
}

TEST_F(RefreshTest, GammaLabelsAndOutOfRangeValues) {
    // The label cuts and does not round: 235 is 2.3, 109 is 1.0. The position is the gamma less
    // 40, held within 0 to 460: 220 gives 180, 0 stays at 0, and 9999 stops at 460 while its label
    // still reads 99.9.
    const struct {
        int32_t gamma;
        const char* label;
        int position;
    } cases[] = {{220, "2.2", 180}, {235, "2.3", 195}, {45, "0.4", 5}, {109, "1.0", 69},
                 {100, "1.0", 60},  {0, "0.0", 0},     {9999, "99.9", 460}};
    for (const auto& c : cases) {
        DriverSettings.colorEx[0].gamma[0] = c.gamma;
        RefreshControls();
        EXPECT_EQ(TextOf(PageItem(kColorPage, IDC_COLOR_GAMMA_VALUE)), c.label) << c.gamma;
        EXPECT_EQ(SendMessageW(UiState.colorSliders[kGammaSlider], TBM_GETPOS, 0, 0), c.position) << c.gamma;
    }
    // Subtracting a positive offset from INT32_MIN overflows a 32-bit int, so this value catches a
    // position computed before it is limited.
    DriverSettings.colorEx[0].contrast[0] = INT32_MIN;  // far below: the slider's lower end, the stored label
    RefreshControls();
    EXPECT_EQ(SendMessageW(UiState.colorSliders[kContrastSlider], TBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(TextOf(PageItem(kColorPage, IDC_COLOR_CONTRAST_VALUE)), "-2147483648");
}

}  // namespace
