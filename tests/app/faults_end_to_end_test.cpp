// The built panel under the faults real machines have: a hung or missing tray program, missing
// companion programs, Device0 appearing between load and commit, two companion instances, and a
// second panel started during a commit. Each commit completes and loses nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include "resources/core/resource.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_process.h"
#include "tests/support/standins.h"

namespace {

class Faults : public testing::Test {
protected:
    void SetUp() override {
        BeginStandIns();
        RemoveDriverStore();
        SeedDemoStore();
        SeedScalar(StoreValue::PowerDpstAggressivenessLevel, 77);  // the commit writes the slider's level
    }
    void TearDown() override {
        EndStandIns();
        RemoveDriverStore();
        RemovePlacedStandIns();
    }

    // Starts the panel, presses Apply and waits for the commit's last store write to show.
    static HWND StartAndApply(Started* panel) {
        *panel = StartPanel(SW_SHOWNORMAL);
        if (!panel->ok) return nullptr;
        const HWND window = WaitForPanelWindow(panel->process.dwProcessId);
        if (window) PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_MAIN_APPLY, BN_CLICKED), 0);
        return window;
    }
    // The seeded level 77 shows at the slider's end, which the commit stores as 6.
    static bool WaitForCommit(uint32_t level = 6) {
        for (int waited = 0; waited < 300; ++waited) {
            if (ReadStored(StoreValue::PowerDpstAggressivenessLevel).data == LittleEndian(level)) return true;
            Sleep(100);
        }
        return false;
    }
    static void StartHungTray() {
        ASSERT_TRUE(StartStandIn(L"dadizoda.exe", L"QUELVANE_STANDIN_TRAY_HUNG=1"));
        ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
    }
    // Posted: a panel that has just waited for a hung tray program may still count as hung, and a
    // sent message with SMTO_ABORTIFHUNG would then never arrive.
    static void Close(HWND window, Started* panel) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForExit(panel->process, 20000), 0u);
        Release(*panel);
    }
};

TEST_F(Faults, AHungTrayProgramDelaysTheCommitOnlyByTheBoundedWait) {
    ASSERT_TRUE(PlaceStandInsForThePanel());
    ASSERT_NO_FATAL_FAILURE(StartHungTray());
    Started panel;
    const HWND window = StartAndApply(&panel);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WaitForCommit());
    EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 20000));
    EXPECT_EQ(ReadStored(StoreValue::ColorExDisplay1).data, ColorExBytes(DemoColorEx(1)));
    Close(window, &panel);
}

TEST_F(Faults, MissingTrayAndCompanionProgramsAreGoneWithoutAnythingLost) {
    ASSERT_TRUE(PlaceStandInsForThePanel({L"zevad.exe"}));
    Started panel;
    const HWND window = StartAndApply(&panel);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WaitForCommit()) << "after the tray start's wait of 5 seconds";
    EXPECT_EQ(ReadStored(StoreValue::IsWarningEnabled).data, LittleEndian(1));
    EXPECT_EQ(LogCount("dadizoda.exe start") + LogCount("zivezavo.exe start"), 0);
    Close(window, &panel);
}

TEST_F(Faults, Device0ThatAppearsAfterTheLoadGetsNoInventedColourData) {
    ASSERT_TRUE(PlaceStandInsForThePanel());
    RemoveKey(StoreValue::ColorExDisplay0);
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr);
    SeedValue(StoreValue::ColorExDisplay1, REG_BINARY, ColorExBytes(DemoColorEx(1)));
    SeedValue(StoreValue::GammaDisplay1, REG_BINARY, Pattern(1536, 9));
    SeedScalar(StoreValue::PowerDpstAggressivenessLevel, 77);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_MAIN_APPLY, BN_CLICKED), 0);
    EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 20000)) << "the commit's steps ran";
    EXPECT_EQ(ReadStored(StoreValue::PowerDpstAggressivenessLevel).data, LittleEndian(77))
        << "set by another program since the load, and not by the user";
    EXPECT_EQ(ReadStored(StoreValue::ColorExDisplay1).data, ColorExBytes(DemoColorEx(1)));
    EXPECT_EQ(ReadStored(StoreValue::GammaDisplay1).data, Pattern(1536, 9));
    EXPECT_FALSE(ReadStored(StoreValue::ColorExDisplay0).present);
    EXPECT_FALSE(ReadStored(StoreValue::RotationConfig).present);
    Close(window, &panel);
}

TEST_F(Faults, TwoRunningCompanionsAreBothReplacedByOne) {
    ASSERT_TRUE(PlaceStandInsForThePanel());
    ASSERT_TRUE(StartStandIn(L"zivezavo.exe"));
    ASSERT_TRUE(StartStandIn(L"zivezavo.exe"));
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000, 2));
    Started panel;
    const HWND window = StartAndApply(&panel);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 20000, 3));
    Sleep(300);
    EXPECT_EQ(CountProcesses("zivezavo.exe"), 1);
    Close(window, &panel);
}

TEST_F(Faults, ASecondPanelStartedDuringACommitEndsAtOnce) {
    ASSERT_TRUE(PlaceStandInsForThePanel());
    ASSERT_NO_FATAL_FAILURE(StartHungTray());
    Started first;
    const HWND window = StartAndApply(&first);
    ASSERT_NE(window, nullptr);
    Sleep(500);  // the first panel now waits for the hung tray program
    Started second = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(WaitForExit(second.process, 10000), 0u);
    Release(second);
    EXPECT_TRUE(WaitForCommit());
    EXPECT_EQ(PanelWindows(0).count, 1);
    Close(window, &first);
}

}  // namespace
