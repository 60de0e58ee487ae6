// The built quelvane.exe on a seeded store of this Wine prefix, with the stand-in programs placed
// in its companion directory: Apply writes every value in the form the driver reads, starts the
// tray and the persistence program by full path, and Cancel and OK end the process with 0, also
// after the message box that says what OK could not store.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/core/commit_report_text.h"
#include "resources/core/resource.h"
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

}  // namespace
