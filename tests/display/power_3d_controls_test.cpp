// The 3D and power handlers driven by real list picks and clicks.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include "app/control_refresh.h"
#include "display/rotation_scaling_controls.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/panel_harness.h"

namespace {

// Each test opens the panel, works its lists and check boxes, and then checks what the handlers
// left in the global DriverSettings and UiState. Tests write the starting values they depend on
// into those globals first. The power source has to be picked before the plan, because the plan
// list reads and writes the word of the source that is shown.
class Power3DTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenPanelForTest());
    }
    void TearDown() override { DestroyPanelForTest(); }
};

TEST_F(Power3DTest, PlanPickChangesOnlyTheShownSourcesWord) {
    DriverSettings.ACPowerPolicyVersion = 0x1003;
    DriverSettings.DCPowerPolicyVersion = 0x3000;
    PickItem(MainItem(IDC_MAIN_POWER_SOURCE_LIST), 0);
    PickItem(MainItem(IDC_MAIN_POWER_PLAN_LIST), 2);
    // 0x1003 loses plan bit 0x1000 and gains 0x4000, while its low bits 3 stay.
    EXPECT_EQ(DriverSettings.ACPowerPolicyVersion, 0x4003u);
    EXPECT_EQ(DriverSettings.DCPowerPolicyVersion, 0x3000u);

    PickItem(MainItem(IDC_MAIN_POWER_SOURCE_LIST), 1);  // battery: its word's plan, none for 0x3000
    EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_POWER_PLAN_LIST)), -1);
    PickItem(MainItem(IDC_MAIN_POWER_PLAN_LIST), 1);
    EXPECT_EQ(DriverSettings.DCPowerPolicyVersion, 0x2000u);
    EXPECT_EQ(DriverSettings.ACPowerPolicyVersion, 0x4003u);
}

TEST_F(Power3DTest, DpstCheckSetsBitOneOfBothWordsAndShowsTheSliderOnBattery) {
    // 0x10 lies outside the DPST bit, so the change to 0x12 and back shows that the handler keeps
    // the other bits.
    DriverSettings.PowerDcPolicy = 0x10;
    DriverSettings.DCUserPreferencePolicy = 0;
    PickItem(MainItem(IDC_MAIN_POWER_SOURCE_LIST), 1);
    ClickCheck(MainItem(IDC_MAIN_DPST_CHECK), true);
    EXPECT_EQ(DriverSettings.PowerDcPolicy, 0x12u);
    EXPECT_EQ(DriverSettings.DCUserPreferencePolicy, 2u);
    EXPECT_TRUE(IsWindowVisible(UiState.dpstSlider));
    ClickCheck(MainItem(IDC_MAIN_DPST_CHECK), false);
    EXPECT_EQ(DriverSettings.PowerDcPolicy, 0x10u);
    EXPECT_EQ(DriverSettings.DCUserPreferencePolicy, 0u);
    EXPECT_FALSE(IsWindowVisible(UiState.dpstSlider));
}

TEST_F(Power3DTest, PresetAndCustomBox) {
    // As after a start with mode 3 stored: the refresh leaves the preset list without a selection.
    SendMessageW(UiState.presetCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    DriverSettings.settings3D = {3, 1, 1, 0, 0};
    // Writing to DriverSettings does not move the controls, so this call is needed to load mode 3
    // into them before the click.
    RefreshControls();
    ASSERT_EQ(SelectionOf(UiState.presetCombo), -1);
    // Clearing the box hands the choice to the preset list. That list has no selection, so the
    // mode falls back to 1, and the handler selects preset 1 to match.
    ClickCheck(MainItem(IDC_MAIN_CUSTOM_3D_CHECK), false);
    EXPECT_EQ(DriverSettings.settings3D.mode, 1) << "no preset selected gives mode 1";
    EXPECT_EQ(SelectionOf(UiState.presetCombo), 1);

    PickItem(UiState.presetCombo, 2);
    EXPECT_EQ(DriverSettings.settings3D.mode, 2);
    // Picking a preset changes the mode only, so the custom values are still there when the box is
    // checked again.
    EXPECT_EQ(DriverSettings.settings3D.textureQuality, 1) << "custom values keep what they held";
    ClickCheck(MainItem(IDC_MAIN_CUSTOM_3D_CHECK), true);
    EXPECT_EQ(DriverSettings.settings3D.mode, 3);
    EXPECT_TRUE(IsWindowEnabled(MainItem(IDC_MAIN_ANISOTROPY_LIST)));
}

TEST_F(Power3DTest, OptionListsStoreTheirValues) {
    // The anisotropy list stores a looked-up value, 8 for item 3, whereas the three lists below
    // store the item's index itself.
    PickItem(MainItem(IDC_MAIN_ANISOTROPY_LIST), 3);
    EXPECT_EQ(DriverSettings.settings3D.anisotropy, 8);
    PickItem(MainItem(IDC_MAIN_ANISOTROPY_LIST), 0);
    EXPECT_EQ(DriverSettings.settings3D.anisotropy, 0);
    PickItem(MainItem(IDC_MAIN_TEXTURE_QUALITY_LIST), 2);
    PickItem(MainItem(IDC_MAIN_VERTEX_PROCESSING_LIST), 1);
    PickItem(MainItem(IDC_MAIN_VSYNC_LIST), 2);
    EXPECT_EQ(DriverSettings.settings3D.textureQuality, 2);
    EXPECT_EQ(DriverSettings.settings3D.vertexProcessing, 1);
    EXPECT_EQ(DriverSettings.settings3D.vSync, 2);
}

TEST_F(Power3DTest, RotationAndScalingLists) {
    const struct {
        uint32_t size, config, compensation;
        long rotation, scaling;
        bool scalingEnabled;
    } cases[] = {
        {(768u << 16) | 1024u, 0, 2, 0, 0, true},  {(1024u << 16) | 768u, 2, 1, 1, 1, true},
        {(1024u << 16) | 768u, 0, 4, 3, 2, true},  {(768u << 16) | 1024u, 1, 0, 2, 3, false},
        {0, 0, 3, 0, 3, false},
    };
    for (const auto& c : cases) {
        // The packed size has its width in the low 16 bits and its height in the high 16. In the
        // third row, (1024 << 16) | 768 is 768 x 1024, portrait, which with configuration 0
        // selects rotation item 3; compensation 4 selects scaling item 2. The rows whose
        // compensation is 0 or 3 select item 3 and leave the scaling list disabled.
        SelectRotationAndScaling(UiState.mainDialog, c.size, c.config, c.compensation);
        EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_ROTATION_LIST)), c.rotation) << std::hex << c.size;
        EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_SCALING_LIST)), c.scaling) << c.compensation;
        EXPECT_EQ(IsWindowEnabled(MainItem(IDC_MAIN_SCALING_LIST)) != 0, c.scalingEnabled) << c.compensation;
    }
    // Cleared first so that the check below passes only if the pick itself sets the flag.
    UiState.rotationChanged = false;
    PickItem(MainItem(IDC_MAIN_ROTATION_LIST), 1);
    EXPECT_TRUE(UiState.rotationChanged);

    DriverSettings.Compensation_4070400 = 4;
    // The last row above used compensation 3 and left this list disabled, so it is enabled again
    // before the picks.
    EnableWindow(MainItem(IDC_MAIN_SCALING_LIST), TRUE);
    PickItem(MainItem(IDC_MAIN_SCALING_LIST), 3);  // "Fix Scaling"
    // Item 3 has no value of its own to store, so the 4 set above must remain.
    EXPECT_EQ(DriverSettings.Compensation_4070400, 4u);
    PickItem(MainItem(IDC_MAIN_SCALING_LIST), 1);
    EXPECT_EQ(DriverSettings.Compensation_4070400, 1u);
}

}  // namespace
