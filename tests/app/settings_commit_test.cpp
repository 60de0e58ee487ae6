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
#include "companions/companion_start.h"
#include "companions/core/hotkey_table.h"
#include "companions/tray_commands.h"
#include "display/core/power_3d_rules.h"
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

// Values that are absent are kept too, with present false, so at() finds each entry of
// kDriverStore and a value made by mistake shows up as a difference.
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

    // ASSERT_TRUE returns from the function it stands in, so this has to be void; a failure is
    // recorded, but control goes back to the calling test.
    static void Open(void (*seed)()) {
        ASSERT_TRUE(OpenPanelOnStore(seed));
    }
    // Sends what the button itself sends its dialog on a click. SendMessageW returns once the
    // dialog has handled it, so the commit's store writes are done when Press returns.
    static void Press(int id) {
        SendMessageW(UiState.mainDialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(UiState.mainDialog, id)));
    }
    // The tray window's commands, in the order it received them.
    static std::vector<std::string> TrayCommands() {
        std::vector<std::string> commands;
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test. The prefix is 21 characters long, so "dadizoda.exe command 203" gives "203".
        for (const std::string& line : StandInLog())
            if (line.rfind("dadizoda.exe command ", 0) == 0) commands.push_back(line.substr(21));
        return commands;
    }
};

TEST_F(CommitTest, ApplyWithNoEditsRoundTripsTheStoreExceptWhatTheCommitRewrites) {
    // The tray must be running before the commit; the single start line counted at the end is then
    // this one, and a second would mean the commit started it again.
    ASSERT_TRUE(StartStandIn(L"dadizoda.exe"));
    ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
    Open(SeedDemoStore);
    const std::map<StoreValue, StoredValue> before = Snapshot();
    GammaRamp rebuilt{};
    ComputeGammaRamp(kDisplay0, rebuilt);
    // The complete list of values the commit may store otherwise than it found them. Any other
    // entry that differs, in presence, type or data, fails the loop below.
    const std::map<StoreValue, StoredValue> differences = {
        {StoreValue::GammaDisplay0, {true, REG_BINARY, RampBytes(rebuilt)}},  // rebuilt when the dialog was shown
        {StoreValue::PowerDpstAggressivenessLevel, {true, REG_BINARY, LittleEndian(3)}},
        {StoreValue::Compensation_4070400, {true, REG_BINARY, LittleEndian(2)}},
        {StoreValue::DCPowerPolicyVersion, {true, REG_BINARY, LittleEndian(0)}},  // missing: written as 0
    };
    Press(IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("dadizoda.exe command 203", 5000));
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
    // Read after both log lines, so the commit has told the tray and started its companion by
    // then.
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
    // The order is part of the check: the optimal balloon on (207), the graphics balloon off
    // (206), then the scaling command, 202 plus a box state of 1.
    EXPECT_EQ(TrayCommands(), (std::vector<std::string>{"207", "206", "203"}));
    EXPECT_EQ(LogCount("dadizoda.exe start"), 1) << "a running tray program is not started again";
    EXPECT_EQ(LogCount("zevad.exe start"), 0) << "the hotkeys were not touched";
    EXPECT_TRUE(IsWindow(UiState.mainDialog)) << "Apply keeps the window";
}

// Written over whatever the store holds once the user changed it; written and announced again on
// every later Apply, while nobody else changes it; left, and not announced, once another program
// has, until the user picks another rotation.
TEST_F(CommitTest, ARotationChangeIsWrittenAndAnnouncedOnEveryApply) {
    Open(SeedDemoStore);
    PickItem(MainItem(IDC_MAIN_ROTATION_LIST), 1);
    // Deleted after the user's pick, so the first Apply has to write a value that is no longer
    // there rather than compare with it and leave it out.
    RemoveValue(StoreValue::RotationConfig);
    for (int apply = 1; apply <= 2; ++apply) {
        Press(IDC_MAIN_APPLY);
        // The last argument is the number of lines to wait for: the second round needs a second
        // 210, and the first round's line cannot satisfy it.
        ASSERT_TRUE(WaitForLogLine("dadizoda.exe command 210", 5000, apply));
        EXPECT_EQ(ReadStored(StoreValue::RotationConfig).data, LittleEndian(2));
        // List item 1 is stored as 2 and turns the picture on its side, so the width is 768 and
        // the height 1024. DisplaySize packs the same pair and has to agree with it.
        EXPECT_EQ(ReadStored(StoreValue::RotationX).data, LittleEndian(768));
        EXPECT_EQ(ReadStored(StoreValue::RotationY).data, LittleEndian(1024));
        EXPECT_EQ(ReadStored(StoreValue::DisplaySize).data, LittleEndian(DisplaySizeValue(768, 1024)));
        EXPECT_EQ(ReadStored(StoreValue::DisplaySize).type, static_cast<DWORD>(REG_BINARY));
    }
    const std::vector<std::string> commands = TrayCommands();
    // Four commands for each of the two Applies. The last four are the second Apply's, which shows
    // that the rotation is announced again although its value did not change in between.
    ASSERT_EQ(commands.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(commands.begin() + 4, commands.end()),
              (std::vector<std::string>{"207", "206", "203", "210"}));

    // The user's pick has been stored twice by now, so this deletion counts as another program's
    // later change and wins over the old pick.
    RemoveValue(StoreValue::RotationConfig);
    Press(IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("dadizoda.exe command 203", 5000, 3));
    // Gives a fourth command time to arrive. Without the pause the count of 11, which is 8 plus
    // 207, 206 and 203, could pass before a wrong rotation command was logged.
    PumpMessages(200);
    EXPECT_FALSE(ReadStored(StoreValue::RotationConfig).present) << "another program's deletion stays";
    EXPECT_EQ(TrayCommands().size(), 11u) << "no rotation announced";
    // A new pick makes the rotation the user's again: item 2 is stored as 1 and announced as 211,
    // one above the 210 of item 1.
    PickItem(MainItem(IDC_MAIN_ROTATION_LIST), 2);
    Press(IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("dadizoda.exe command 211", 5000));
    EXPECT_EQ(ReadStored(StoreValue::RotationConfig).data, LittleEndian(1));
}

TEST_F(CommitTest, AHotKeyTouchRestartsTheHotKeyProgramOnEveryCommitUntilTheNextLoad) {
    Open(SeedDemoStore);
    // Focus alone counts as touching a hotkey; no text is changed here.
    SetFocus(PageItem(kHotKeyPage, kHotKeyRows[2].editId));
    Press(IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("zevad.exe start", 5000));
    Press(IDC_MAIN_APPLY);
    EXPECT_TRUE(WaitForLogLine("zevad.exe start", 5000, 2));
    EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 5000, 2));
    // Two starts but one process: the earlier instance must be gone once the second runs.
    EXPECT_EQ(CountProcesses("zevad.exe"), 1);
}

// A key that does not open gives no box state; nor does one that another program deleted after
// the load, since nothing of the user's is stored there.
TEST_F(CommitTest, TheScalingCommandCarriesTheLastBoxStateWritten) {
    // The scaling command is 202 plus the state of the last box that could be stored. The warning
    // box outranks the balloon box, and that one the hotkey switch. In the second row the warning
    // cannot be written, so the balloon box's 0 gives 202 although the hotkey switch is 1; in the
    // third only the switch's 1 is left, giving 203. With no box written the state stays 0.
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
        {"the three keys missing: none written, nor made for options the user did not set", true, true, true, 2, "202", true},
    };
    // Same order as writable[] below, since one index walks both.
    const StoreValue keys[] = {StoreValue::IsWarningEnabled, StoreValue::ShowOptimalBalloon, StoreValue::HotKeysEnable};
    ASSERT_TRUE(StartStandIn(L"dadizoda.exe"));
    ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(SeedDemoStore);
        const StoredValue warningBefore = ReadStored(StoreValue::IsWarningEnabled);
        const bool writable[] = {c.profiles, c.balloons, c.hotkeys};
        for (int k = 0; k < 3; ++k) {
            // Done after Open, so the load still saw the keys and their loss is another program's
            // doing.
            if (c.missing) RemoveKey(keys[k]);
            if (writable[k]) continue;
            ASSERT_TRUE(MakeKeyReadOnly(keys[k]));
        }
        // Set straight in the loaded settings, so that no control reports a change of the user's.
        DriverSettings.Compensation_4070400 = c.compensation;
        // The count before the commit proves that the last command read below is from this commit
        // and not left from before it.
        const size_t earlier = TrayCommands().size();
        Press(IDC_MAIN_APPLY);
        ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
        PumpMessages(200);
        const std::vector<std::string> commands = TrayCommands();
        ASSERT_GT(commands.size(), earlier);
        EXPECT_EQ(commands.back(), c.lastCommand);
        if (c.missing) {
            for (const StoreValue key : keys) EXPECT_FALSE(KeyExists(key)) << StoreEntryFor(key).keyPath;
        } else {
            // With the key read-only the value must be what it was before the commit; otherwise
            // the checked box is stored as 1.
            EXPECT_EQ(ReadStored(StoreValue::IsWarningEnabled).data, c.profiles ? LittleEndian(1) : warningBefore.data);
        }
        // The next case seeds the same keys again, which needs them writable.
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
    // The close line is logged while the program still runs; the pause lets the process end before
    // it is looked for.
    PumpMessages(300);
    EXPECT_FALSE(ProcessRuns("dadizoda.exe"));

    ClickCheck(PageItem(kHotKeyPage, IDC_HOTKEY_TRAY_ICON_CHECK), true);
    Press(IDC_MAIN_APPLY);
    // Counted without waiting, on purpose: the line must be there when Press returns. The first of
    // the two starts is the test's own.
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
            // The temporary folder stands in for a companion folder that lacks the program, so the
            // start fails. The tray is not running in this case, so the commit has to try.
            wchar_t empty[MAX_PATH];
            GetTempPathW(MAX_PATH, empty);
            SetCompanionDirectory(empty);  // holds no tray program
        }
        // TBM_SETPOS moves the thumb without a scroll notification, so the commit has to take the
        // position from the slider itself. The level stored is the position plus one: 5 gives 6.
        SendMessageW(UiState.dpstSlider, TBM_SETPOS, TRUE, 5);
        Press(IDC_MAIN_APPLY);
        EXPECT_EQ(ReadStored(StoreValue::PowerDpstAggressivenessLevel).data, LittleEndian(6));
        EXPECT_EQ(ReadStored(StoreValue::ColorExDisplay1).data, ColorExBytes(kDisplay1));
        // The 1 is the start made by the test: a hung tray is not started a second time. In the
        // other case nothing could start, so nothing is logged.
        EXPECT_EQ(LogCount("dadizoda.exe start"), c.hung ? 1 : 0);
        EndStandIns();
        BeginStandIns();
    }
}

// One value of the store as the table below drives it: the user's change through the panel's
// controls, and another program's write after the load.
struct ElsewhereRow {
    const char* name;
    StoreValue value;
    void (*edit)();           // null where no control sets the value
    // A function and not a value, because some results are computed from the settings as they
    // stand after the edit. It may be null where edit is, since it is called only for a row that
    // was edited.
    StoredValue (*edited)();  // what an Apply stores after that edit
    StoredValue loaded;       // what an Apply stores without it
    StoredValue other;        // what another program writes
};

// The registry type is compared as well as the bytes: Dword(2) and Binary(LittleEndian(2)) hold
// the same data but are not equal.
StoredValue Dword(uint32_t value) { return {true, REG_DWORD, LittleEndian(value)}; }
StoredValue Binary(const Bytes& data) { return {true, REG_BINARY, data}; }
StoredValue Text(const std::wstring& text) { return {true, REG_SZ, TextBytes(text)}; }

// Takes a copy, so the shared demo record stays as it is.
ColorExRecord Brighter(ColorExRecord record) {
    for (int& brightness : record.brightness) brightness = 21;
    return record;
}

// Reads the panel's live record, so it gives the expected ramp only when called after the slider
// was moved and while the panel is open.
Bytes RebuiltRamp(int slot) {
    GammaRamp ramp{};
    ComputeGammaRamp(DriverSettings.colorEx[slot], ramp);
    return RampBytes(ramp);
}

// In each row the edited, loaded and other values must differ from one another, or a wrong choice
// between them would pass. Scaling's other value also has another registry type, which must
// survive. The table is built at start-up and uses kDisplay0, so it has to stay below that
// definition.
const ElsewhereRow kElsewhereRows[] = {
    {"graphics balloon", StoreValue::ShowGraphicsBalloon,
     [] { ClickCheck(PageItem(kHotKeyPage, IDC_HOTKEY_BALLOON_CHECK), true); }, [] { return Dword(1); }, Dword(0), Dword(5)},
    {"profile warning", StoreValue::IsWarningEnabled,
     [] { ClickCheck(PageItem(kHotKeyPage, IDC_HOTKEY_PROFILE_WARNING_CHECK), false); }, [] { return Dword(0); }, Dword(1),
     Dword(7)},
    {"hotkey switch", StoreValue::HotKeysEnable, [] { ClickCheck(PageItem(kHotKeyPage, IDC_HOTKEY_ENABLE_CHECK), false); },
     [] { return Dword(0); }, Dword(1), Dword(9)},
    {"hotkey text", StoreValue::HotKeyText3101,
     [] { SetWindowTextW(PageItem(kHotKeyPage, kHotKeyRows[0].editId), L"<Alt>F5"); }, [] { return Text(L"<Alt>F5"); },
     Text(L"<Ctrl><Shift>F1"), Text(L"<Win>F7")},
    {"3D record", StoreValue::Default3D, [] { PickItem(MainItem(IDC_MAIN_VSYNC_LIST), 1); },
     [] { return Binary(Settings3DBytes({kCustom3DMode, 1, 2, 4, 1})); }, Binary(Settings3DBytes({kCustom3DMode, 1, 2, 4, 0})),
     Binary(Settings3DBytes({1, 0, 0, 0, 0}))},
    {"DPST level", StoreValue::PowerDpstAggressivenessLevel, [] { MoveSlider(UiState.dpstSlider, 4); },
     [] { return Binary(LittleEndian(5)); }, Binary(LittleEndian(3)), Binary(LittleEndian(6))},
    {"DPST switch", StoreValue::PowerDcPolicy, [] { ClickCheck(MainItem(IDC_MAIN_DPST_CHECK), false); },
     [] { return Binary(LittleEndian(WithDpst(2, false))); }, Binary(LittleEndian(2)), Binary(LittleEndian(0x40))},
    {"power plan on mains", StoreValue::ACPowerPolicyVersion,
     [] {
         // The plan goes to the value of the selected power source, so the source must be picked
         // first; item 0 is mains.
         PickItem(MainItem(IDC_MAIN_POWER_SOURCE_LIST), 0);
         PickItem(MainItem(IDC_MAIN_POWER_PLAN_LIST), 2);
     },
     [] { return Binary(LittleEndian(WithPowerPlan(0x2000, 2))); }, Binary(LittleEndian(0x2000)), Binary(LittleEndian(0x1000))},
    {"display mode", StoreValue::DisplayDeviceMode, nullptr, nullptr, Binary(LittleEndian(2)), Binary(LittleEndian(3))},
    {"scaling", StoreValue::Compensation_4070400, [] { PickItem(MainItem(IDC_MAIN_SCALING_LIST), 1); },
     [] { return Binary(LittleEndian(CompensationForScalingItem(1, 2))); }, Binary(LittleEndian(2)), Dword(4)},
    {"rotation", StoreValue::RotationConfig, [] { PickItem(MainItem(IDC_MAIN_ROTATION_LIST), 1); },
     [] { return Binary(LittleEndian(2)); }, Binary(LittleEndian(0)), Binary(LittleEndian(3))},
    {"first display's record", StoreValue::ColorExDisplay0,
     [] {
         // The colour sliders edit the selected display's record, so each colour row selects its
         // own display and does not depend on the row before it.
         PickItem(PageItem(kColorPage, IDC_COLOR_DISPLAY_LIST), 0);
         MoveSlider(UiState.colorSliders[kGammaSlider], 150);
     },
     [] { return Binary(ColorExBytes(DriverSettings.colorEx[0])); }, Binary(ColorExBytes(kDisplay0)),
     Binary(ColorExBytes(Brighter(kDisplay0)))},
    {"second display's ramp", StoreValue::GammaDisplay1,
     [] {
         // The second display is used for the ramp because the first one's is rebuilt when the
         // dialog is shown, so its seeded pattern would not survive a commit without edits.
         PickItem(PageItem(kColorPage, IDC_COLOR_DISPLAY_LIST), 1);
         MoveSlider(UiState.colorSliders[kGammaSlider], 60);
     },
     [] { return Binary(RebuiltRamp(1)); }, Binary(Pattern(kGammaRampSize, 9)), Binary(Pattern(kGammaRampSize, 33))},
};

// Every value under all four combinations of another program's write since the load and the
// user's own change. Each pass gives the rows different combinations, so that a change to one
// value cannot decide what happens to another.
TEST_F(CommitTest, AValueChangedElsewhereStaysUnlessTheUserChangedIt) {
    constexpr int kRowCount = sizeof kElsewhereRows / sizeof kElsewhereRows[0];
    for (int pass = 0; pass < 4; ++pass) {
        Open(SeedDemoStore);
        bool elsewhere[kRowCount];
        bool edited[kRowCount];
        for (int r = 0; r < kRowCount; ++r) {
            // Bit 1 is the other program's write, bit 2 the user's edit. In pass 1 row 0 gets 1
            // (elsewhere only), row 1 gets 2 (edited only), row 2 gets 3 (both) and row 3 gets 0
            // (neither). Over the four passes each row meets all four.
            const int combination = (pass + r) % 4;
            elsewhere[r] = combination & 1;
            // Display mode has no control, so its combinations 2 and 3 fall back to 0 and 1.
            edited[r] = (combination & 2) && kElsewhereRows[r].edit;
            if (edited[r]) kElsewhereRows[r].edit();
        }
        // A loop of its own after all the edits, so that the other program's write is the later
        // one and the user's edit still has to win.
        for (int r = 0; r < kRowCount; ++r) {
            const StoredValue& other = kElsewhereRows[r].other;
            if (elsewhere[r]) SeedValue(kElsewhereRows[r].value, other.type, other.data);
        }
        StoredValue expected[kRowCount];
        for (int r = 0; r < kRowCount; ++r) {
            const ElsewhereRow& row = kElsewhereRows[r];
            // Worked out before the commit, while the settings still hold the edits. The user's
            // change comes first, then the other program's, then what was loaded.
            expected[r] = edited[r] ? row.edited() : elsewhere[r] ? row.other : row.loaded;
        }
        Press(IDC_MAIN_APPLY);
        // The log runs on through the passes, so pass 0 waits for one start and pass 3 for four.
        ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000, pass + 1));
        for (int r = 0; r < kRowCount; ++r) {
            SCOPED_TRACE(std::string(kElsewhereRows[r].name) + (elsewhere[r] ? ", changed elsewhere" : "") +
                         (edited[r] ? ", changed by the user" : ""));
            const StoredValue stored = ReadStored(kElsewhereRows[r].value);
            EXPECT_TRUE(stored.present);
            EXPECT_EQ(stored.type, expected[r].type);
            EXPECT_EQ(stored.data, expected[r].data);
        }
        DestroyPanelForTest();
    }
}

// What the tray is told follows the flags and the scaling that stay stored.
TEST_F(CommitTest, TheTrayIsToldWhatStaysStored) {
    // The commands follow the stored values, not the boxes on the screen. In the first case the
    // store says optimal balloon 0 and graphics balloon 1, hence 208 and 205, and as no box is
    // written the scaling command is 202 plus 0.
    const struct {
        const char* name;
        void (*elsewhere)();
        std::vector<std::string> commands;
    } cases[] = {
        {"balloons, warning and hotkey switch changed elsewhere: none written, n = 0",
         [] {
             SeedScalar(StoreValue::ShowOptimalBalloon, 0, REG_DWORD);
             SeedScalar(StoreValue::ShowGraphicsBalloon, 1, REG_DWORD);
             SeedScalar(StoreValue::IsWarningEnabled, 0, REG_DWORD);
             SeedScalar(StoreValue::HotKeysEnable, 0, REG_DWORD);
         },
         {"208", "205", "202"}},
        {"scaling 4 stored elsewhere: not announced", [] { SeedScalar(StoreValue::Compensation_4070400, 4); }, {"207", "206"}},
        {"scaling deleted elsewhere: nothing to announce", [] { RemoveValue(StoreValue::Compensation_4070400); },
         {"207", "206"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StartStandIn(L"dadizoda.exe"));
        ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
        Open(SeedDemoStore);
        c.elsewhere();
        Press(IDC_MAIN_APPLY);
        ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
        // The lists are compared whole, so a command too many must have time to arrive.
        PumpMessages(300);
        EXPECT_EQ(TrayCommands(), c.commands);
        EXPECT_EQ(LogCount("dadizoda.exe close"), 0);
        DestroyPanelForTest();
        EndStandIns();
        BeginStandIns();
    }
}

// A tray window of this process that, while the commit waits for its answer to the balloon
// command, sets the panel's controls as another program would; it notes every command.
struct MeddlingTray {
    HWND warning;
    HWND edit;
    HWND rotation;
    HWND dpst;
    // Manual-reset event, set once the tray's thread has stored its window handle.
    HANDLE ready;
    HWND window;
    // Filled on the tray's thread and read by the test only after that thread has ended, so it
    // needs no lock.
    std::vector<int> commands;
};
// The window procedure gets no context of its own, so it finds the test's data here. Set before
// the thread starts and cleared after it ended.
MeddlingTray* meddlingTray = nullptr;

LRESULT CALLBACK MeddlingTrayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        const int command = LOWORD(wParam);
        meddlingTray->commands.push_back(command);
        if (command == kOptimalBalloonOn || command == kOptimalBalloonOff) {
            // These sends reach the panel's thread while it waits for this window's answer, since
            // a thread waiting in a send still handles messages sent to it. The check, the
            // selection and the slider position change without notifying the dialog; WM_SETTEXT
            // makes the edit control send its change notification.
            SendMessageW(meddlingTray->warning, BM_SETCHECK, BST_UNCHECKED, 0);
            SendMessageW(meddlingTray->edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"<Alt>F12"));
            SendMessageW(meddlingTray->rotation, CB_SETCURSEL, 2, 0);
            SendMessageW(meddlingTray->dpst, TBM_SETPOS, TRUE, 0);
        }
        // Only this return answers the commit, so all four controls have changed by the time it
        // goes on.
        return 0;
    }
    if (message == WM_CLOSE) {
        DestroyWindow(window);
        return 0;
    }
    // Ends the message loop of RunMeddlingTray, and with it the thread the test waits for.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

// A thread of its own is needed: the window's messages go to the thread that created it, and a
// window of the panel's thread would be called directly, with no wait in which to meddle.
DWORD WINAPI RunMeddlingTray(void*) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MeddlingTrayProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"dadizodaClass";
    RegisterClassW(&windowClass);
    meddlingTray->window = CreateWindowW(L"dadizodaClass", L"dadizodaWindow", WS_OVERLAPPED, 0, 0, 100, 50, nullptr, nullptr,
                                         windowClass.hInstance, nullptr);
    // Signalled after the handle is stored, and also when the creation failed; the test's check
    // for a null window catches that.
    SetEvent(meddlingTray->ready);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    // Frees the class name, which stays registered in the process otherwise, and works only once
    // the window is destroyed.
    UnregisterClassW(L"dadizodaClass", windowClass.hInstance);
    return 0;
}

TEST_F(CommitTest, AControlChangedWhileTheCommitWaitsChangesNothingItStores) {
    Open(SeedDemoStore);
    ClickCheck(PageItem(kHotKeyPage, IDC_HOTKEY_TRAY_ICON_CHECK), false);  // no tray program to start or close
    PickItem(MainItem(IDC_MAIN_ROTATION_LIST), 1);
    // Positional, so the order must follow the fields of MeddlingTray.
    MeddlingTray tray{PageItem(kHotKeyPage, IDC_HOTKEY_PROFILE_WARNING_CHECK), PageItem(kHotKeyPage, kHotKeyRows[0].editId),
                      MainItem(IDC_MAIN_ROTATION_LIST), UiState.dpstSlider, CreateEventW(nullptr, TRUE, FALSE, nullptr),
                      nullptr, {}};
    meddlingTray = &tray;
    const HANDLE thread = CreateThread(nullptr, 0, RunMeddlingTray, nullptr, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(tray.ready, 5000), WAIT_OBJECT_0);
    ASSERT_NE(tray.window, nullptr);
    Press(IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
    PumpMessages(200);
    // Proves that the meddling took place; without it the checks below could pass because nothing
    // had been changed.
    ASSERT_EQ(SelectionOf(MainItem(IDC_MAIN_ROTATION_LIST)), 2) << "the controls were changed during the commit";
    PostMessageW(tray.window, WM_CLOSE, 0, 0);
    // The thread uses tray, which lives on this stack, so it has to end before the commands are
    // read and the test returns.
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    CloseHandle(tray.ready);
    meddlingTray = nullptr;
    EXPECT_EQ(ReadStored(StoreValue::IsWarningEnabled).data, LittleEndian(1));
    EXPECT_EQ(ReadStored(kHotKeyRows[0].value).data, TextBytes(L"<Ctrl><Shift>F1"));
    EXPECT_EQ(ReadStored(StoreValue::PowerDpstAggressivenessLevel).data, LittleEndian(3));
    // Item 1, picked before the Apply, is stored as 2; the item 2 set during the commit would have
    // given 1.
    EXPECT_EQ(ReadStored(StoreValue::RotationConfig).data, LittleEndian(2));
    EXPECT_EQ(tray.commands, (std::vector<int>{kOptimalBalloonOn, kGraphicsBalloonOff, kScalingCommandBase + 1,
                                               kRotationCommandBase + 1}))
        << "the rotation announced is the one written";

    // The text set from the tray's thread during the commit, whose notification the commit
    // dropped, is the user's change now: the next Apply stores it and restarts the hotkey
    // program, as for a text typed.
    ASSERT_EQ(LogCount("zevad.exe start"), 0) << "no text of the user's in the first commit";
    Press(IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000, 2));
    EXPECT_EQ(ReadStored(kHotKeyRows[0].value).data, TextBytes(L"<Alt>F12"));
    EXPECT_TRUE(WaitForLogLine("zevad.exe start", 5000)) << "the hotkey program was not restarted";
}

TEST_F(CommitTest, CancelRestoresOnlyTheSelectedSlotWritesNothingAndCloses) {
    Open(SeedDemoStore);
    const HWND displays = PageItem(kColorPage, IDC_COLOR_DISPLAY_LIST);
    PickItem(displays, 1);
    MoveSlider(UiState.colorSliders[kGammaSlider], 20);
    // Both displays are edited and the first is selected last, so that Cancel has one slot to
    // restore and one to leave.
    PickItem(displays, 0);
    MoveSlider(UiState.colorSliders[kGammaSlider], 20);
    const ColorExRecord editedSecond = DriverSettings.colorEx[1];
    const std::map<StoreValue, StoredValue> before = Snapshot();
    Press(IDC_MAIN_CANCEL);
    EXPECT_EQ(ColorExBytes(DriverSettings.colorEx[0]), ColorExBytes(kDisplay0));
    EXPECT_EQ(ColorExBytes(DriverSettings.colorEx[1]), ColorExBytes(editedSecond));
    EXPECT_EQ(ColorExBytes(DriverSettings.colorExSaved[1]), ColorExBytes(kDisplay1));
    // A value the panel does not end with, so that the 0 checked below must have come from the
    // quit message.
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
    // Kept to show that the first display's edit outlives a reset made with the second one
    // selected.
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
    // The reset changes the loaded settings alone; the store keeps its values until a commit.
    const std::map<StoreValue, StoredValue> after = Snapshot();
    for (const DriverStoreEntry& entry : kDriverStore) EXPECT_EQ(after.at(entry.id).data, before.at(entry.id).data) << entry.valueName;
}

void SeedStoreWithoutDevice0() {
    SeedDemoStore();
    // Removes the whole key, and with it the other values stored there, the rotation among them.
    RemoveKey(StoreValue::ColorExDisplay0);
}

TEST_F(CommitTest, Device0UnreadableAtLoadButWritableAtCommitInventsNothing) {
    Open(SeedStoreWithoutDevice0);
    ASSERT_EQ(SelectionOf(MainItem(IDC_MAIN_ROTATION_LIST)), -1);
    // Writing the value makes the key again, so the commit can open what the load could not.
    SeedValue(StoreValue::ColorExDisplay0, REG_BINARY, ColorExBytes(kDisplay0));
    SeedScalar(StoreValue::RotationConfig, 1);
    // Claims a rotation change while the list has no selection, so the commit must check the
    // selection and not rely on the flag.
    UiState.rotationChanged = true;
    Press(IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
    PumpMessages(200);
    EXPECT_EQ(ReadStored(StoreValue::ColorExDisplay0).data, ColorExBytes(kDisplay0)) << "not overwritten with zeros";
    EXPECT_FALSE(ReadStored(StoreValue::GammaDisplay0).present);
    EXPECT_FALSE(ReadStored(StoreValue::ColorExDisplay1).present);
    EXPECT_EQ(ReadStored(StoreValue::RotationConfig).data, LittleEndian(1)) << "no rotation without a selection";
    EXPECT_FALSE(ReadStored(StoreValue::RotationX).present);
    // The slider stands at position 0, which is stored as level 1.
    EXPECT_EQ(ReadStored(StoreValue::PowerDpstAggressivenessLevel).data, LittleEndian(1));
    // Rotation commands start at kRotationCommandBase, so a lower number cannot be one.
    for (const std::string& command : TrayCommands()) EXPECT_LT(std::stoi(command), kRotationCommandBase) << command;
}

// Device0 as a machine that calibrated only its ramp holds it: on battery with power saving on,
// an identity ramp, and no colour record for the first display.
void SeedIdentityRampWithoutRecord() {
    SeedKey(StoreValue::ColorExDisplay0);
    SeedScalar(StoreValue::PowerDcPolicy, 2);
    GammaRamp identity{};
    // Three blocks of 256 levels, each level equal to its place in its block: entry 261 is number
    // 5 of the second block and holds 5.
    for (int block = 0; block < 3; ++block)
        for (int i = 0; i < 256; ++i) identity.level[block * 256 + i] = static_cast<uint16_t>(i);
    SeedValue(StoreValue::GammaDisplay0, REG_BINARY, RampBytes(identity));
}

TEST_F(CommitTest, ADpstStepSetsNoColourDataTheLoadCouldNotRead) {
    Open(SeedIdentityRampWithoutRecord);
    const Bytes identity = ReadStored(StoreValue::GammaDisplay0).data;
    // Item 1 is battery, the source for which the slider is shown.
    PickItem(MainItem(IDC_MAIN_POWER_SOURCE_LIST), 1);
    ASSERT_TRUE(IsWindowVisible(UiState.dpstSlider));
    // Reported to the dialog like a user's step. The colour sliders report to it too, so this step
    // must not be taken for a colour edit.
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
    RemoveKey(StoreValue::ColorExDisplay0);
    // Picking a language reloads the settings, and this time the key is gone, so the edit must
    // outlast a load that finds nothing.
    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 0);
    ASSERT_EQ(ColorExBytes(DriverSettings.colorEx[0]), edited) << "what the sliders show after the reload";
    // An empty key lets the commit write again; the record and ramp found afterwards can only be
    // the commit's.
    SeedKey(StoreValue::ColorExDisplay0);
    Press(IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
    EXPECT_EQ(ReadStored(StoreValue::ColorExDisplay0).data, edited);
    GammaRamp rebuilt{};
    ComputeGammaRamp(DriverSettings.colorEx[0], rebuilt);
    EXPECT_EQ(ReadStored(StoreValue::GammaDisplay0).data, RampBytes(rebuilt));
}

void SeedStoreWithoutUserKeys() {
    SeedDemoStore();
    RemoveUserKeys();
}

// A second account: a language switch reloads, and cannot read the user's own keys; the options
// set before it are still the user's, and OK stores them.
TEST_F(CommitTest, AnOptionSetBeforeAReloadThatFindsNoUserKeysIsStored) {
    Open(SeedStoreWithoutUserKeys);
    const HWND warning = PageItem(kHotKeyPage, IDC_HOTKEY_PROFILE_WARNING_CHECK);
    ASSERT_FALSE(IsChecked(warning));
    ClickCheck(warning, true);
    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 0);
    ASSERT_TRUE(IsChecked(warning)) << "the reload leaves the box as it was";
    Press(IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
    EXPECT_EQ(ReadStored(StoreValue::IsWarningEnabled).data, LittleEndian(1));
    // A key that was missing at the load is made only for an option the user set.
    EXPECT_FALSE(KeyExists(StoreValue::ShowTrayIcon)) << "nothing else of the user's";
    EXPECT_FALSE(KeyExists(StoreValue::Default3D)) << "nothing else of the user's";
}

// A commit that starts the tray program and restarts both companions: each runs with the system
// folder as its directory, whatever the panel's own, as a child of the desktop's shell (explorer
// under Wine), so with the desktop user's token; with the shell out of reach the panel starts
// them itself, in the system folder too. Through the shell the child would get the shell's own
// directory anyway: only the panel's own start shows the directory it is given.
TEST_F(CommitTest, TheProgramsACommitStartsRunInTheSystemFolderAsTheDesktopShellsChildren) {
    const struct {
        const char* name;
        // Null leaves the panel its usual way to the shell; the second case's function returns no
        // shell, which makes the panel start the programs itself.
        IShellDispatch2* (*reach)();
        bool throughTheShell;
    } cases[] = {{"through the desktop's shell", nullptr, true},
                 {"no desktop shell", [] { return static_cast<IShellDispatch2*>(nullptr); }, false}};
    ASSERT_TRUE(WaitForTheDesktopShell()) << "the desktop's shell never came up";
    wchar_t system[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    // Copied character by character, because the directory in the log is narrow text; this fits a
    // path of plain ASCII.
    const std::string systemFolder(system, system + lstrlenW(system));
    wchar_t own[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, own);
    // A child given no directory inherits its parent's, so from the system folder the second case
    // would pass without the panel doing anything.
    ASSERT_NE(lstrcmpiW(own, system), 0) << "the test must run elsewhere than in the system folder";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetCompanionShellReach(c.reach);
        Open(SeedDemoStore);
        // No tray program runs here, so the commit has to start it along with the two companions.
        ClickCheck(PageItem(kHotKeyPage, IDC_HOTKEY_TRAY_ICON_CHECK), true);
        SetFocus(PageItem(kHotKeyPage, kHotKeyRows[2].editId));  // a hotkey touched: zevad.exe restarts too
        Press(IDC_MAIN_APPLY);
        for (const char* program : {"dadizoda.exe", "zivezavo.exe", "zevad.exe"}) {
            SCOPED_TRACE(program);
            EXPECT_TRUE(WaitForLogLine(std::string(program) + " start", 5000));
            const StartedStandIn started = FindStartedStandIn(program);
            EXPECT_TRUE(started.logged);
            EXPECT_EQ(lstrcmpiA(started.directory.c_str(), systemFolder.c_str()), 0) << started.directory;
            if (c.throughTheShell) {
                EXPECT_EQ(lstrcmpiW(started.parentFile.c_str(), L"explorer.exe"), 0);
            } else {
                // The panel runs inside the test, so a program it starts itself is a child of this
                // process.
                EXPECT_EQ(started.parentId, GetCurrentProcessId());
            }
        }
        DestroyPanelForTest();
        EndStandIns();
        BeginStandIns();
    }
    // The setting outlives the panel and the fixture, so it is put back for the tests that follow.
    SetCompanionShellReach(nullptr);
}

}  // namespace
