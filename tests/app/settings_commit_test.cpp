// OK, Apply, Cancel and Recovery Default on the open panel, with the stand-in tray and companion
// programs: what reaches the store, the tray window's log, and the restarts.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <string>

#include "colour/core/gamma_ramp.h"
#include "companions/companion_directory.h"
#include "companions/core/hotkey_table.h"
#include "companions/tray_commands.h"
#include "display/core/rotation_scaling.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_harness.h"
#include "tests/support/standins.h"
#include "tests/support/store_seed.h"

namespace {

const ColorExRecord kDisplay0 = DemoColorEx(0);
const ColorExRecord kDisplay1 = DemoColorEx(1);

// Goes through the whole kDriverStore table, so a comparison of two snapshots also covers values a
// test does not mention. Missing values are entered too, with present false.
std::map<StoreValue, StoredValue> Snapshot() {
    std::map<StoreValue, StoredValue> values;
    for (const DriverStoreEntry& entry : kDriverStore) values[entry.id] = ReadStored(entry.id);
    return values;
}

class CommitTest : public testing::Test {
protected:
    void SetUp() override { BeginStandIns(); }
    void TearDown() override {
        DestroyPanelForTest();
        EndStandIns();
    }

    static void Open(void (*seed)()) {
        ASSERT_TRUE(OpenPanelOnStore(seed));
    }
    // Sent and not posted: the call returns after the dialog has handled the command, so the store
    // can be read at once. Log lines of the other programs still have to be waited for.
    static void Press(int id) {
        SendMessageW(UiState.mainDialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(UiState.mainDialog, id)));
    }
    // The tray window's commands, in the order it received them.
    static std::vector<std::string> TrayCommands() {
        std::vector<std::string> commands;
        // The prefix is 21 characters long, so "dadizoda.exe command 207" becomes "207".
        for (const std::string& line : StandInLog())
            if (line.rfind("dadizoda.exe command ", 0) == 0) commands.push_back(line.substr(21));
        return commands;
    }
};

TEST_F(CommitTest, ApplyWithNoEditsRoundTripsTheStoreExceptWhatTheCommitRewrites) {
    // Started before the panel, so that the commit finds a running tray program; the start count
    // of 1 further down depends on it.
    ASSERT_TRUE(StartStandIn(L"dadizoda.exe"));
    ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
    Open(SeedDemoStore);
    const std::map<StoreValue, StoredValue> before = Snapshot();
    GammaRamp rebuilt{};
    ComputeGammaRamp(kDisplay0, rebuilt);
    // Expected values for the entries a commit changes even without an edit. For an entry that is
    // not listed, the snapshot taken before Apply is the expectation, including its type and
    // whether it is present at all.
    const std::map<StoreValue, StoredValue> differences = {
        {StoreValue::GammaDisplay0, {true, REG_BINARY, RampBytes(rebuilt)}},  // rebuilt when the dialog was shown
        {StoreValue::PowerDpstAggressivenessLevel, {true, REG_BINARY, LittleEndian(3)}},
        {StoreValue::Compensation_4070400, {true, REG_BINARY, LittleEndian(2)}},
        {StoreValue::DCPowerPolicyVersion, {true, REG_BINARY, LittleEndian(0)}},  // missing: written as 0
    };
    Press(IDC_MAIN_APPLY);
    // 203 is the last command expected here, so once it is logged the order of all three can be
    // checked.
    ASSERT_TRUE(WaitForLogLine("dadizoda.exe command 203", 5000));
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
    const std::map<StoreValue, StoredValue> after = Snapshot();
    for (const DriverStoreEntry& entry : kDriverStore) {
        SCOPED_TRACE(entry.valueName);
        const auto difference = differences.find(entry.id);
        const StoredValue& expected = difference != differences.end() ? difference->second : before.at(entry.id);
        const StoredValue& got = after.at(entry.id);
        EXPECT_EQ(got.present, expected.present);
        EXPECT_EQ(got.type, expected.type);
        EXPECT_EQ(got.data, expected.data);
    }
    EXPECT_EQ(TrayCommands(), (std::vector<std::string>{"207", "206", "203"}));
    EXPECT_EQ(LogCount("dadizoda.exe start"), 1) << "a running tray program is not started again";
    EXPECT_EQ(LogCount("zevad.exe start"), 0) << "the hotkeys were not touched";
    EXPECT_TRUE(IsWindow(UiState.mainDialog)) << "Apply keeps the window";
}

// No tray program is started here, so the first Apply must start one before any command can be
// logged. Item 1 of the rotation list is stored as 2, with the size turned to 768 by 1024.
TEST_F(CommitTest, ARotationChangeIsWrittenAndAnnouncedOnEveryApply) {
    Open(SeedDemoStore);
    PickItem(MainItem(IDC_MAIN_ROTATION_LIST), 1);
    for (int apply = 1; apply <= 2; ++apply) {
        // Removed before each Apply, so that reading 2 afterwards proves this Apply wrote it and
        // not the previous one.
        RemoveValue(StoreValue::RotationConfig);
        Press(IDC_MAIN_APPLY);
        ASSERT_TRUE(WaitForLogLine("dadizoda.exe command 210", 5000, apply));
        EXPECT_EQ(ReadStored(StoreValue::RotationConfig).data, LittleEndian(2));
        EXPECT_EQ(ReadStored(StoreValue::RotationX).data, LittleEndian(768));
        EXPECT_EQ(ReadStored(StoreValue::RotationY).data, LittleEndian(1024));
        EXPECT_EQ(ReadStored(StoreValue::DisplaySize).data, LittleEndian(DisplaySizeValue(768, 1024)));
        EXPECT_EQ(ReadStored(StoreValue::DisplaySize).type, static_cast<DWORD>(REG_BINARY));
    }
    const std::vector<std::string> commands = TrayCommands();
    // Four commands from each of the two applies. The last four must be a full set again, with the
    // rotation command 210 at the end, although the list was not touched in between.
    ASSERT_EQ(commands.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(commands.begin() + 4, commands.end()),
              (std::vector<std::string>{"207", "206", "203", "210"}));
}

TEST_F(CommitTest, AHotKeyTouchRestartsTheHotKeyProgramOnEveryCommitUntilTheNextLoad) {
    Open(SeedDemoStore);
    // Receiving the focus is the whole touch; the key combination in the field stays as it was.
    SetFocus(PageItem(kHotKeyPage, kHotKeyRows[2].editId));
    Press(IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("zevad.exe start", 5000));
    Press(IDC_MAIN_APPLY);
    EXPECT_TRUE(WaitForLogLine("zevad.exe start", 5000, 2));
    EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 5000, 2));
    // Two starts but one process: the second commit replaced the first instance and did not add
    // another.
    EXPECT_EQ(CountProcesses("zevad.exe"), 1);
}

// A key that does not open gives no box state; one that is missing is made again (the driver's
// Device0 is there) and gives its state.
TEST_F(CommitTest, TheScalingCommandCarriesTheLastBoxStateWritten) {
    // The expected command is 202 plus the state of the last box that could be written, in the
    // order hotkeys, balloon, warning. With all keys writable the warning box's 1 comes last and
    // gives 203. Without the profiles key the balloon box's 0 decides and gives 202, although the
    // hotkeys box is 1. With no key writable the state stays 0, again 202. Scaling 4 sends no such
    // command, so 206 remains the last one.
    const struct {
        const char* name;
        bool profiles;  // else the key is read-only
        bool balloons;
        bool hotkeys;
        uint32_t compensation;
        std::string lastCommand;
        bool missing;  // the three keys deleted instead
    } cases[] = {
        {"warning box 1", true, true, true, 2, "203", false},
        {"profiles key read-only: balloon box 0", false, true, true, 1, "202", false},
        {"only the hotkeys key writable: enable box 1", false, false, true, 0, "203", false},
        {"none of the three keys writable", false, false, false, 2, "202", false},
        {"scaling 4 sends nothing", true, true, true, 4, "206", false},
        {"the three keys missing: warning box 1", true, true, true, 2, "203", true},
    };
    // Must keep the order of the flags in writable[], since the index k pairs the two arrays.
    const StoreValue keys[] = {StoreValue::IsWarningEnabled, StoreValue::ShowOptimalBalloon, StoreValue::HotKeysEnable};
    ASSERT_TRUE(StartStandIn(L"dadizoda.exe"));
    ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(SeedDemoStore);
        const StoredValue warningBefore = ReadStored(StoreValue::IsWarningEnabled);
        const bool writable[] = {c.profiles, c.balloons, c.hotkeys};
        // The keys are changed after Open, because seeding has to write to them. In the missing
        // case the three flags are true, so the keys are deleted but not made read-only.
        for (int k = 0; k < 3; ++k) {
            if (c.missing) RemoveKey(keys[k]);
            if (writable[k]) continue;
            ASSERT_TRUE(MakeKeyReadOnly(keys[k]));
        }
        // Set after the load, which would otherwise replace it with the stored value.
        DriverSettings.Compensation_4070400 = c.compensation;
        const size_t earlier = TrayCommands().size();
        Press(IDC_MAIN_APPLY);
        ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
        PumpMessages(200);
        const std::vector<std::string> commands = TrayCommands();
        // Ensures that back() is a command of this Apply and not one counted before it.
        ASSERT_GT(commands.size(), earlier);
        EXPECT_EQ(commands.back(), c.lastCommand);
        if (c.missing) {
            for (const StoreValue key : keys) EXPECT_TRUE(ReadStored(key).present) << "made again and stored";
        } else {
            // With the profiles key read-only, the value from before the commit must still be
            // there.
            EXPECT_EQ(ReadStored(StoreValue::IsWarningEnabled).data, c.profiles ? LittleEndian(1) : warningBefore.data);
        }
        // Undone before the next case, whose seeding writes to the same keys.
        for (const StoreValue key : keys) MakeKeyWritable(key);
        EndStandIns();
        ASSERT_TRUE(StartStandIn(L"dadizoda.exe"));
        ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
    }
}

TEST_F(CommitTest, TheTrayProgramFollowsTheTrayIconBox) {
    ASSERT_TRUE(StartStandIn(L"dadizoda.exe"));
    ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
    Open(SeedDemoStore);
    ClickCheck(PageItem(kHotKeyPage, IDC_HOTKEY_TRAY_ICON_CHECK), false);
    Press(IDC_MAIN_APPLY);
    EXPECT_TRUE(WaitForLogLine("dadizoda.exe close", 5000));
    EXPECT_EQ(ReadStored(StoreValue::ShowTrayIcon).data, LittleEndian(0));
    // The close is logged while the program is still ending, so it gets a moment before the
    // process check.
    PumpMessages(300);
    EXPECT_FALSE(ProcessRuns("dadizoda.exe"));

    ClickCheck(PageItem(kHotKeyPage, IDC_HOTKEY_TRAY_ICON_CHECK), true);
    Press(IDC_MAIN_APPLY);
    EXPECT_EQ(LogCount("dadizoda.exe start"), 2) << "started, and its window was waited for";
    EXPECT_TRUE(WaitForLogLine("dadizoda.exe command 207", 5000)) << "the balloon command reaches the new window";
}

TEST_F(CommitTest, ATrayProgramThatCannotStartOrHangsDoesNotStopTheCommit) {
    const struct {
        const char* name;
        bool hung;
    } cases[] = {{"not startable", false}, {"hung", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hung) {
            ASSERT_TRUE(StartStandIn(L"dadizoda.exe", L"QUELVANE_STANDIN_TRAY_HUNG=1"));
            ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
        }
        Open(SeedDemoStore);
        if (!c.hung) {
            wchar_t empty[MAX_PATH];
            GetTempPathW(MAX_PATH, empty);
            SetCompanionDirectory(empty);  // holds no tray program
        }
        // TBM_SETPOS sends no notification, so the commit has to take the level from the slider
        // itself. Position 5 is stored as 6, one more than the position.
        SendMessageW(UiState.dpstSlider, TBM_SETPOS, TRUE, 5);
        Press(IDC_MAIN_APPLY);
        EXPECT_EQ(ReadStored(StoreValue::PowerDpstAggressivenessLevel).data, LittleEndian(6));
        EXPECT_EQ(ReadStored(StoreValue::ColorExDisplay1).data, ColorExBytes(kDisplay1));
        // In the hung case the one start is the test's own: the commit must not start a second
        // tray program beside one that does not answer.
        EXPECT_EQ(LogCount("dadizoda.exe start"), c.hung ? 1 : 0);
        EndStandIns();
        BeginStandIns();
    }
}

TEST_F(CommitTest, CancelRestoresOnlyTheSelectedSlotWritesNothingAndCloses) {
    Open(SeedDemoStore);
    const HWND displays = PageItem(kColorPage, IDC_COLOR_DISPLAY_LIST);
    // Both slots are edited, the second one first, so that the first display is the selected one
    // when Cancel is pressed.
    PickItem(displays, 1);
    MoveSlider(UiState.colorSliders[kGammaSlider], 20);
    PickItem(displays, 0);
    MoveSlider(UiState.colorSliders[kGammaSlider], 20);
    const ColorExRecord editedSecond = DriverSettings.colorEx[1];
    const std::map<StoreValue, StoredValue> before = Snapshot();
    Press(IDC_MAIN_CANCEL);
    EXPECT_EQ(ColorExBytes(DriverSettings.colorEx[0]), ColorExBytes(kDisplay0));
    // The second slot keeps its edit in memory, while its saved copy still holds the record that
    // was loaded.
    EXPECT_EQ(ColorExBytes(DriverSettings.colorEx[1]), ColorExBytes(editedSecond));
    EXPECT_EQ(ColorExBytes(DriverSettings.colorExSaved[1]), ColorExBytes(kDisplay1));
    WPARAM exitCode = 99;
    EXPECT_TRUE(PumpMessages(200, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(UiState.mainDialog);
    const std::map<StoreValue, StoredValue> after = Snapshot();
    for (const DriverStoreEntry& entry : kDriverStore) EXPECT_EQ(after.at(entry.id).data, before.at(entry.id).data) << entry.valueName;
    EXPECT_EQ(LogCount("zivezavo.exe start"), 0);
}

TEST_F(CommitTest, RecoveryDefaultResetsOnlyTheSelectedSlotAndThe3DOptions) {
    Open(SeedDemoStore);
    MoveSlider(UiState.colorSliders[kGammaSlider], 20);
    // The first slot is edited before the second is selected, so a reset that reached beyond the
    // selected slot would lose this edit.
    const ColorExRecord editedFirst = DriverSettings.colorEx[0];
    PickItem(PageItem(kColorPage, IDC_COLOR_DISPLAY_LIST), 1);
    const std::map<StoreValue, StoredValue> before = Snapshot();
    Press(IDC_MAIN_RECOVERY_DEFAULT);
    const ColorExRecord& second = DriverSettings.colorEx[1];
    for (int ch = 0; ch < kChannelCount; ++ch) {
        EXPECT_EQ(second.gamma[ch], kDefaultGamma);
        EXPECT_EQ(second.brightness[ch], kDefaultBrightness);
        EXPECT_EQ(second.contrast[ch], kDefaultContrast);
        EXPECT_EQ(second.saturation[ch], kDefaultSaturation);
    }
    EXPECT_EQ(second.hue, 0);
    EXPECT_EQ(second.reserved, 0);
    EXPECT_EQ(ColorExBytes(DriverSettings.colorEx[0]), ColorExBytes(editedFirst));
    EXPECT_EQ(Settings3DBytes(DriverSettings.settings3D), Settings3DBytes({kCustom3DMode, 1, 1, 0, 0}));
    // The defaults are set in memory alone; until a commit the store must stay as it was.
    const std::map<StoreValue, StoredValue> after = Snapshot();
    for (const DriverStoreEntry& entry : kDriverStore) EXPECT_EQ(after.at(entry.id).data, before.at(entry.id).data) << entry.valueName;
}

void SeedStoreWithoutDevice0() {
    SeedDemoStore();
    RemoveKey(StoreValue::ColorExDisplay0);
}

TEST_F(CommitTest, Device0UnreadableAtLoadButWritableAtCommitInventsNothing) {
    Open(SeedStoreWithoutDevice0);
    // No selection shows that the load found no rotation; the checks after the commit build on
    // this.
    ASSERT_EQ(SelectionOf(MainItem(IDC_MAIN_ROTATION_LIST)), -1);
    // The key returns between load and commit, now writable, with values the panel has not seen.
    SeedValue(StoreValue::ColorExDisplay0, REG_BINARY, ColorExBytes(kDisplay0));
    SeedScalar(StoreValue::RotationConfig, 1);
    // Set by hand as though the list had been used, so that the missing selection is the one thing
    // left to hold back the rotation.
    UiState.rotationChanged = true;
    Press(IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
    PumpMessages(200);
    EXPECT_EQ(ReadStored(StoreValue::ColorExDisplay0).data, ColorExBytes(kDisplay0)) << "not overwritten with zeros";
    EXPECT_FALSE(ReadStored(StoreValue::GammaDisplay0).present);
    EXPECT_FALSE(ReadStored(StoreValue::ColorExDisplay1).present);
    EXPECT_EQ(ReadStored(StoreValue::RotationConfig).data, LittleEndian(1)) << "no rotation without a selection";
    EXPECT_FALSE(ReadStored(StoreValue::RotationX).present);
    // Without a loaded level the slider stands at 0, which is stored as 1.
    EXPECT_EQ(ReadStored(StoreValue::PowerDpstAggressivenessLevel).data, LittleEndian(1));
    // Numbers from kRotationCommandBase upwards announce a rotation, and none was written.
    for (const std::string& command : TrayCommands()) EXPECT_LT(std::stoi(command), kRotationCommandBase) << command;
}

// Device0 as a machine that calibrated only its ramp holds it: on battery with power saving on,
// an identity ramp, and no colour record for the first display.
void SeedIdentityRampWithoutRecord() {
    SeedKey(StoreValue::ColorExDisplay0);
    SeedScalar(StoreValue::PowerDcPolicy, 2);
    GammaRamp identity{};
    // The ramp is three blocks of 256 levels in a row, each level equal to its index in the block:
    // entry 2 * 256 + 5 = 517 holds 5.
    for (int block = 0; block < 3; ++block)
        for (int i = 0; i < 256; ++i) identity.level[block * 256 + i] = static_cast<uint16_t>(i);
    SeedValue(StoreValue::GammaDisplay0, REG_BINARY, RampBytes(identity));
}

TEST_F(CommitTest, ADpstStepSetsNoColourDataTheLoadCouldNotRead) {
    Open(SeedIdentityRampWithoutRecord);
    const Bytes identity = ReadStored(StoreValue::GammaDisplay0).data;
    // The second power source brings up the DPST slider, as the next check confirms; the step
    // below needs it visible.
    PickItem(MainItem(IDC_MAIN_POWER_SOURCE_LIST), 1);
    ASSERT_TRUE(IsWindowVisible(UiState.dpstSlider));
    MoveSlider(UiState.dpstSlider, 2);
    Press(IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
    EXPECT_FALSE(ReadStored(StoreValue::ColorExDisplay0).present) << "no record made up from the sliders' ends";
    EXPECT_EQ(ReadStored(StoreValue::GammaDisplay0).data, identity) << "the stored ramp is not replaced";
    EXPECT_EQ(ReadStored(StoreValue::PowerDpstAggressivenessLevel).data, LittleEndian(3)) << "the step itself is stored";
}

TEST_F(CommitTest, AnEditKeptThroughAReloadThatCouldNotReadDevice0IsStored) {
    Open(SeedIdentityRampWithoutRecord);
    MoveSlider(UiState.colorSliders[kGammaSlider], 160);
    const Bytes edited = ColorExBytes(DriverSettings.colorEx[0]);
    // The key is gone while the language pick reloads the settings, so the reload has no record to
    // put in place of the edit.
    RemoveKey(StoreValue::ColorExDisplay0);
    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 0);
    ASSERT_EQ(ColorExBytes(DriverSettings.colorEx[0]), edited) << "what the sliders show after the reload";
    // The key comes back empty, so whatever is found in it after Apply was written by the commit.
    SeedKey(StoreValue::ColorExDisplay0);
    Press(IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
    EXPECT_EQ(ReadStored(StoreValue::ColorExDisplay0).data, edited);
    GammaRamp rebuilt{};
    // Computed from the record in memory, so the stored ramp must belong to the very record stored
    // beside it.
    ComputeGammaRamp(DriverSettings.colorEx[0], rebuilt);
    EXPECT_EQ(ReadStored(StoreValue::GammaDisplay0).data, RampBytes(rebuilt));
}

}  // namespace
