// The built quelvane.exe on a seeded store of this Wine prefix, with the stand-in programs placed
// in its companion directory: Apply writes every value in the form the driver reads, starts the
// tray and the persistence program by full path, and Cancel and OK end the process with 0, also
// after the message box that says what OK could not store. A commit runs alone, an account
// without its own keys keeps the options it sets and gets none it did not, and what another
// program stores while the panel is open stays unless the user changes it. The programs Apply
// starts run in the system folder as children of the desktop's shell, or of the panel where the
// shell is out of its reach.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/core/commit_report_text.h"
#include "companions/core/hotkey_table.h"
#include "resources/core/resource.h"
#include "settings/core/record_codec.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_process.h"
#include "tests/support/standins.h"

namespace {

class CommitEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        BeginStandIns();
        ASSERT_TRUE(PlaceStandInsForThePanel()) << GetLastError();
        RemoveDriverStore();
        SeedDemoStore();
    }
    void TearDown() override {
        MakeKeyWritable(StoreValue::ColorExDisplay0);
        EndStandIns();
        RemoveDriverStore();
        RemovePlacedStandIns();
    }
};

void Press(HWND window, int id) { PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

TEST_F(CommitEndToEnd, ApplyWritesTheDriverFormsThenCancelExitsWithZero) {
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr);
    Press(window, IDC_MAIN_APPLY);
    EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 20000));
    EXPECT_TRUE(WaitForLogLine("dadizoda.exe command 203", 10000)) << "tray started by full path and told";
    EXPECT_EQ(LogCount("zevad.exe start"), 0);
    const StoreValue device[] = {StoreValue::DisplayDeviceMode, StoreValue::PowerDpstAggressivenessLevel,
                                 StoreValue::DCUserPreferencePolicy, StoreValue::PowerDcPolicy,
                                 StoreValue::DCPowerPolicyVersion, StoreValue::ACPowerPolicyVersion,
                                 StoreValue::ColorExDisplay0, StoreValue::ColorExDisplay1,
                                 StoreValue::GammaDisplay0, StoreValue::GammaDisplay1, StoreValue::Compensation_4070400};
    for (StoreValue value : device) {
        const StoredValue stored = ReadStored(value);
        EXPECT_EQ(stored.type, static_cast<DWORD>(REG_BINARY)) << StoreEntryFor(value).valueName;
        EXPECT_EQ(stored.data.size(), StoreEntryFor(value).size) << StoreEntryFor(value).valueName;
    }
    EXPECT_EQ(ReadStored(StoreValue::Default3D).data.size(), 20u);
    for (StoreValue flag : {StoreValue::ShowOptimalBalloon, StoreValue::ShowGraphicsBalloon, StoreValue::ShowTrayIcon,
                            StoreValue::IsWarningEnabled, StoreValue::HotKeysEnable}) {
        EXPECT_EQ(ReadStored(flag).type, static_cast<DWORD>(REG_DWORD)) << StoreEntryFor(flag).valueName;
        EXPECT_EQ(ReadStored(flag).data.size(), 4u);
    }
    EXPECT_EQ(ReadStored(StoreValue::HotKeyText3110).data.size(), 2 * std::wstring(kDemoLongHotKey).size());
    EXPECT_FALSE(ReadStored(StoreValue::HotKeyText3103).present);

    // A command that arrives while the commit still runs (its mode change) is dropped; the
    // window is enabled again once it has returned.
    EXPECT_TRUE(WaitUntilEnabled(window));
    Press(window, IDC_MAIN_CANCEL);
    EXPECT_EQ(WaitForExit(panel.process, 10000), 0u);
    Release(panel);
}

TEST_F(CommitEndToEnd, OkCommitsAndExitsWithZero) {
    RemoveValue(StoreValue::DCPowerPolicyVersion);
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr);
    Press(window, IDC_MAIN_OK);
    EXPECT_EQ(WaitForExit(panel.process, 20000), 0u);
    EXPECT_EQ(ReadStored(StoreValue::DCPowerPolicyVersion).data, LittleEndian(0));
    // Started just before the panel exited: it may log its start only after that.
    EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 10000));
    EXPECT_EQ(LogCount("zivezavo.exe start"), 1);
    Release(panel);
}

// A standard user's OK: the driver's Device0 may be read but not written.
TEST_F(CommitEndToEnd, OkWithDevice0ReadOnlyShowsWhatWasNotStoredThenExitsWithZero) {
    RemoveValue(StoreValue::IsWarningEnabled);  // missing, like DCPowerPolicyVersion: a commit writes both
    ASSERT_TRUE(MakeKeyReadOnly(StoreValue::ColorExDisplay0));
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr);
    Press(window, IDC_MAIN_OK);
    const HWND box = WaitForOwnedMessageBox(window, 20000);
    ASSERT_NE(box, nullptr) << "no report of what was not stored";
    StoreFailuresRecord failures{};
    failures.failed[static_cast<int>(StoreHive::LocalMachine)][static_cast<int>(StoreFailureCause::AccessDenied)] = true;
    EXPECT_EQ(MessageBoxText(box), CommitReportText(failures, ModeAnswer::Unreported, GetUserDefaultLCID() == 1041));
    EXPECT_FALSE(IsWindowEnabled(window)) << "modal to the panel";
    EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 10000)) << "every step ran before the report";
    EXPECT_EQ(ReadStored(StoreValue::IsWarningEnabled).data, LittleEndian(0)) << "your own options stored";
    EXPECT_FALSE(ReadStored(StoreValue::DCPowerPolicyVersion).present) << "Device0 unchanged";
    EXPECT_EQ(WaitForExit(panel.process, 500), static_cast<DWORD>(STILL_ACTIVE)) << "OK waits for the report to be read";
    DismissMessageBox(box);
    EXPECT_EQ(WaitForExit(panel.process, 20000), 0u);
    Release(panel);
}

// The commit disables the window while it runs; once its report is read the window is enabled
// again.
TEST_F(CommitEndToEnd, AfterTheReportOfAnApplyThePanelIsEnabledAgain) {
    ASSERT_TRUE(MakeKeyReadOnly(StoreValue::ColorExDisplay0));
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr);
    Press(window, IDC_MAIN_APPLY);
    const HWND box = WaitForOwnedMessageBox(window, 20000);
    ASSERT_NE(box, nullptr);
    DismissMessageBox(box);
    EXPECT_TRUE(WaitUntilEnabled(window));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(panel.process, 20000), 0u);
    Release(panel);
}

// Another program's Apply and close, posted while the report of a failed commit is up: the
// report's modal loop dispatches them to the disabled window.
TEST_F(CommitEndToEnd, AnApplyAndACloseArrivingDuringTheReportWaitForTheCommit) {
    ASSERT_TRUE(MakeKeyReadOnly(StoreValue::ColorExDisplay0));
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr);
    Press(window, IDC_MAIN_APPLY);
    const HWND box = WaitForOwnedMessageBox(window, 20000);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 10000));
    Press(window, IDC_MAIN_APPLY);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntilTaken(window));
    EXPECT_TRUE(IsWindow(window)) << "the close waits for the commit";
    EXPECT_EQ(OwnedMessageBoxCount(window), 1) << "no second commit inside the first";
    EXPECT_EQ(LogCount("zivezavo.exe start"), 1);
    EXPECT_EQ(WaitForExit(panel.process, 500), static_cast<DWORD>(STILL_ACTIVE));
    for (int dismissed = 0; dismissed < 5 && OwnedMessageBox(window); ++dismissed) {
        DismissMessageBox(OwnedMessageBox(window));
        Sleep(200);
    }
    EXPECT_EQ(WaitForExit(panel.process, 20000), 0u) << "the close ran once the commit had returned";
    EXPECT_EQ(LogCount("zivezavo.exe start"), 1) << "one persistence restart";
    Release(panel);
}

// The first display's gamma slider moved as a user's drag ends, from this process.
bool MoveFirstDisplaysGamma(HWND window, int position) {
    const HWND page = PanelPage(window, IDC_COLOR_GAMMA_SLIDER);
    if (!page) return false;
    const HWND slider = GetDlgItem(page, IDC_COLOR_GAMMA_SLIDER);
    Answer(slider, TBM_SETPOS, TRUE, position);
    PostMessageW(page, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(slider));
    return WaitUntilTaken(window);
}

// Only the gamma of the three channels differs from the record the store held.
void ExpectOnlyGammaChanged(const Bytes& stored, const ColorExRecord& before) {
    ASSERT_EQ(stored.size(), static_cast<size_t>(kColorExRecordSize));
    uint8_t bytes[kColorExRecordSize];
    std::copy(stored.begin(), stored.end(), bytes);
    ColorExRecord after = DecodeColorEx(bytes);
    EXPECT_NE(after.gamma[0], before.gamma[0]) << "the edit stored";
    EXPECT_EQ(after.gamma[1], after.gamma[0]);
    EXPECT_EQ(after.gamma[2], after.gamma[0]);
    for (int ch = 0; ch < kChannelCount; ++ch) after.gamma[ch] = before.gamma[ch];
    EXPECT_EQ(ColorExBytes(after), ColorExBytes(before));
}

// The driver's own programs, or a second panel in another session, change values while this
// panel is open; its user edits only the first display's gamma and presses Apply.
TEST_F(CommitEndToEnd, ApplyKeepsWhatAnotherProgramStoredMeanwhileAndStoresTheUsersEdit) {
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr);
    ColorExRecord brighter = DemoColorEx(1);
    for (int& brightness : brighter.brightness) brightness = 17;
    const struct {
        StoreValue value;
        DWORD type;
        Bytes data;
    } others[] = {
        {StoreValue::Compensation_4070400, REG_BINARY, LittleEndian(1)},
        {StoreValue::DisplayDeviceMode, REG_BINARY, LittleEndian(3)},
        {StoreValue::PowerDpstAggressivenessLevel, REG_BINARY, LittleEndian(5)},
        {StoreValue::ColorExDisplay1, REG_BINARY, ColorExBytes(brighter)},
        {StoreValue::GammaDisplay1, REG_BINARY, Pattern(kGammaRampSize, 33)},
        {StoreValue::ShowOptimalBalloon, REG_DWORD, LittleEndian(0)},
        {StoreValue::ShowGraphicsBalloon, REG_DWORD, LittleEndian(1)},
        {StoreValue::IsWarningEnabled, REG_DWORD, LittleEndian(0)},
        {StoreValue::HotKeysEnable, REG_DWORD, LittleEndian(0)},
        {StoreValue::HotKeyText3103, REG_SZ, TextBytes(L"<Win>F8")},
        {StoreValue::Default3D, REG_BINARY, Settings3DBytes({1, 0, 0, 0, 0})},
        {StoreValue::ShowTrayIcon, REG_DWORD, LittleEndian(0)},
    };
    for (const auto& other : others) SeedValue(other.value, other.type, other.data);
    ASSERT_TRUE(MoveFirstDisplaysGamma(window, 30));
    Press(window, IDC_MAIN_APPLY);
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 20000));
    for (const auto& other : others) {
        const StoredValue stored = ReadStored(other.value);
        EXPECT_EQ(stored.type, other.type) << StoreEntryFor(other.value).valueName;
        EXPECT_EQ(stored.data, other.data) << StoreEntryFor(other.value).valueName;
    }
    EXPECT_EQ(LogCount("dadizoda.exe start"), 0) << "the tray icon was switched off elsewhere";
    ExpectOnlyGammaChanged(ReadStored(StoreValue::ColorExDisplay0).data, DemoColorEx(0));
    // The commit goes on after the restart (the hotkey program's, the screen mode): a Cancel
    // pressed before it has returned would be dropped.
    EXPECT_TRUE(WaitUntilEnabled(window));
    Press(window, IDC_MAIN_CANCEL);
    EXPECT_EQ(WaitForExit(panel.process, 10000), 0u);
    Release(panel);
}

// A second account whose own keys were never made, with the tray program running: a colour edit
// and OK store the colour and nothing of the user's options, close nothing and report nothing.
TEST_F(CommitEndToEnd, OnAnAccountWithoutItsOwnKeysAColourEditAndOkSetsNoOption) {
    RemoveUserKeys();
    ASSERT_TRUE(StartStandIn(L"dadizoda.exe"));
    ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(MoveFirstDisplaysGamma(window, 30));
    Press(window, IDC_MAIN_OK);
    const DWORD exitCode = WaitForExit(panel.process, 20000);
    EXPECT_EQ(exitCode, 0u) << "OK closed with nothing to report";
    if (exitCode == STILL_ACTIVE) {
        if (const HWND box = OwnedMessageBox(window)) DismissMessageBox(box);
    }
    EXPECT_EQ(WaitForExit(panel.process, 20000), 0u);
    Release(panel);
    for (const DriverStoreEntry& entry : kDriverStore)
        EXPECT_TRUE(entry.hive != StoreHive::CurrentUser || !KeyExists(entry.id)) << entry.keyPath;
    EXPECT_EQ(LogCount("dadizoda.exe close"), 0);
    EXPECT_TRUE(ProcessRuns("dadizoda.exe"));
    EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 10000)) << "the commit's other steps ran";
    ExpectOnlyGammaChanged(ReadStored(StoreValue::ColorExDisplay0).data, DemoColorEx(0));
}

// A second account of the machine: the driver's machine keys are there, the user's own keys were
// never made. OK makes those that hold an option the user changed and stores only those options,
// with nothing to report; the next start shows what was stored.
TEST_F(CommitEndToEnd, OnAnAccountWithoutItsOwnKeysOkStoresTheOptionsForTheNextStart) {
    RemoveUserKeys();
    const int boxes[] = {IDC_HOTKEY_TRAY_ICON_CHECK, IDC_HOTKEY_OPTIMAL_BALLOON_CHECK, IDC_HOTKEY_BALLOON_CHECK,
                         IDC_HOTKEY_PROFILE_WARNING_CHECK};
    const StoreValue flags[] = {StoreValue::ShowTrayIcon, StoreValue::ShowOptimalBalloon, StoreValue::ShowGraphicsBalloon,
                                StoreValue::IsWarningEnabled};
    LRESULT shown[4] = {};
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start ? "the next start" : "the first start");
        Started panel = StartPanel(SW_SHOWNORMAL);
        ASSERT_TRUE(panel.ok);
        const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
        ASSERT_NE(window, nullptr);
        const HWND page = PanelPage(window, IDC_HOTKEY_TRAY_ICON_CHECK);
        ASSERT_NE(page, nullptr);
        const HWND edit = GetDlgItem(page, kHotKeyRows[0].editId);
        if (start == 0) {
            for (int i = 0; i < 4; ++i) {
                shown[i] = Answer(GetDlgItem(page, boxes[i]), BM_GETCHECK);
                Answer(GetDlgItem(page, boxes[i]), BM_SETCHECK, shown[i] == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
            }
            Answer(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"<Ctrl>F9"));
            Press(window, IDC_MAIN_OK);
            const DWORD exitCode = WaitForExit(panel.process, 20000);
            EXPECT_EQ(exitCode, 0u) << "OK closed with nothing to report";
            if (exitCode == STILL_ACTIVE)
                if (const HWND box = OwnedMessageBox(window)) DismissMessageBox(box);
        } else {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(Answer(GetDlgItem(page, boxes[i]), BM_GETCHECK), shown[i] == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED)
                    << StoreEntryFor(flags[i]).valueName;
            wchar_t text[32] = {};
            Answer(edit, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(text));
            EXPECT_STREQ(text, L"<Ctrl>F9");
            Answer(GetDlgItem(page, kHotKeyRows[1].editId), WM_GETTEXT, 32, reinterpret_cast<LPARAM>(text));
            EXPECT_STREQ(text, kHotKeyRows[1].defaultText);
            Press(window, IDC_MAIN_CANCEL);
        }
        EXPECT_EQ(WaitForExit(panel.process, 20000), 0u);
        Release(panel);
        if (start == 0) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(ReadStored(flags[i]).data, LittleEndian(shown[i] == BST_CHECKED ? 0 : 1))
                    << StoreEntryFor(flags[i]).valueName;
            EXPECT_EQ(ReadStored(kHotKeyRows[0].value).data, TextBytes(L"<Ctrl>F9"));
            // What the user did not set stays unset: the driver's programs keep their defaults.
            EXPECT_FALSE(KeyExists(StoreValue::Default3D));
            EXPECT_FALSE(KeyExists(StoreValue::HotKeysEnable));
            for (int row = 1; row < kHotKeyCount; ++row)
                EXPECT_FALSE(ReadStored(kHotKeyRows[row].value).present) << StoreEntryFor(kHotKeyRows[row].value).valueName;
        }
    }
}

// The tray icon's box follows another program's 0 while the panel is open, starting and closing
// nothing; ticked again by the user, Apply stores 1 and starts the tray program.
TEST_F(CommitEndToEnd, TheTrayIconBoxFollowsAnotherProgramAndTheUsersTickIsStored) {
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr);
    const HWND page = PanelPage(window, IDC_HOTKEY_TRAY_ICON_CHECK);
    ASSERT_NE(page, nullptr);
    const HWND box = GetDlgItem(page, IDC_HOTKEY_TRAY_ICON_CHECK);
    ASSERT_EQ(Answer(box, BM_GETCHECK), BST_CHECKED);
    SeedValue(StoreValue::ShowTrayIcon, REG_DWORD, LittleEndian(0));
    bool followed = false;
    for (int check = 0; check < 50 && !followed; ++check) {
        Sleep(20);
        followed = Answer(box, BM_GETCHECK) == BST_UNCHECKED;
    }
    EXPECT_TRUE(followed) << "unticked within a second";
    Sleep(300);
    EXPECT_EQ(LogCount("dadizoda.exe start"), 0) << "a followed value starts nothing";
    Answer(box, BM_SETCHECK, BST_CHECKED);
    Press(window, IDC_MAIN_APPLY);
    EXPECT_TRUE(WaitForLogLine("dadizoda.exe start", 20000));
    EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 20000));
    EXPECT_EQ(ReadStored(StoreValue::ShowTrayIcon).data, LittleEndian(1));
    EXPECT_TRUE(WaitUntilEnabled(window));
    Press(window, IDC_MAIN_CANCEL);
    EXPECT_EQ(WaitForExit(panel.process, 10000), 0u);
    Release(panel);
}

// The tray program and the persistence program that the built panel's Apply starts (from the
// system folder, as the x86 panel sees it through Sysnative and the 64-bit shell as System32):
// with the system folder as their directory, as children of the desktop's shell (explorer under
// Wine) or, with the shell out of the panel's reach, of the panel.
TEST_F(CommitEndToEnd, TheProgramsApplyStartsRunInTheSystemFolderAsTheDesktopShellsChildren) {
    ASSERT_TRUE(WaitForTheDesktopShell()) << "the desktop's shell never came up";
    wchar_t system[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    const std::string systemFolder(system, system + lstrlenW(system));
    for (const bool throughTheShell : {true, false}) {
        SCOPED_TRACE(throughTheShell ? "through the desktop's shell" : "the shell out of reach");
        if (!throughTheShell) {
            ASSERT_TRUE(PutTheDesktopShellOutOfThePanelsReach());
        }
        Started panel = StartPanel(SW_SHOWNORMAL);
        ASSERT_TRUE(panel.ok);
        // Once the panel runs, no early return: a panel left running would hold the test's output open.
        const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
        EXPECT_NE(window, nullptr);
        if (window) Press(window, IDC_MAIN_APPLY);
        for (const char* program : {"dadizoda.exe", "zivezavo.exe"}) {
            SCOPED_TRACE(program);
            EXPECT_TRUE(WaitForLogLine(std::string(program) + " start", 20000));
            const StartedStandIn started = FindStartedStandIn(program);
            EXPECT_TRUE(started.logged);
            EXPECT_EQ(lstrcmpiA(started.directory.c_str(), systemFolder.c_str()), 0) << started.directory;
            if (throughTheShell) {
                EXPECT_EQ(lstrcmpiW(started.parentFile.c_str(), L"explorer.exe"), 0);
            } else {
                EXPECT_EQ(started.parentId, panel.process.dwProcessId);
            }
        }
        if (window) {
            EXPECT_TRUE(WaitUntilEnabled(window));
            Press(window, IDC_MAIN_CANCEL);
        }
        EXPECT_EQ(WaitForExit(panel.process, 10000), 0u);
        Release(panel);
        BringTheDesktopShellBackInReach();
        EndStandIns();
    }
}

}  // namespace
