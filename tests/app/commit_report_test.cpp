// What a commit could not store, reported after it: a key that is read-only for this user or
// missing, and a screen mode the display refuses. Every other step still runs, nothing is
// created, and the panel goes on working; a commit that stores everything says nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/core/commit_report_text.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_harness.h"
#include "tests/support/standins.h"
#include "tests/support/store_seed.h"

namespace {

using Snapshot = std::map<StoreValue, StoredValue>;

// Every value kept in the key that holds value.
Snapshot ValuesOfKey(StoreValue value) {
    Snapshot values;
    for (const DriverStoreEntry& entry : kDriverStore)
        if (entry.hive == StoreEntryFor(value).hive && std::string(entry.keyPath) == StoreEntryFor(value).keyPath)
            values[entry.id] = ReadStored(entry.id);
    return values;
}

void ExpectSame(const Snapshot& now, const Snapshot& before) {
    for (const auto& [value, stored] : before) {
        const StoredValue& got = now.at(value);
        EXPECT_EQ(got.present, stored.present) << StoreEntryFor(value).valueName;
        EXPECT_EQ(got.type, stored.type) << StoreEntryFor(value).valueName;
        EXPECT_EQ(got.data, stored.data) << StoreEntryFor(value).valueName;
    }
}

std::wstring ReportFor(StoreHive hive, StoreFailureCause cause, bool japanese = false) {
    StoreFailuresRecord failures{};
    failures.failed[static_cast<int>(hive)][static_cast<int>(cause)] = true;
    return CommitReportText(failures, ModeAnswer::Unreported, japanese);
}

std::wstring ModeReport(ModeAnswer mode) { return CommitReportText(StoreFailuresRecord{}, mode, false); }

// In the order they were shown; a report that was not owned by the open panel is marked so.
std::vector<std::wstring> Reports() {
    std::vector<std::wstring> texts;
    for (const ShownReport& report : ShownReports())
        texts.push_back(report.ownedByPanel && report.panelOpen ? report.text : L"(not owned by the open panel) " + report.text);
    return texts;
}

class CommitReport : public testing::Test {
protected:
    void SetUp() override {
        BeginStandIns();
        ASSERT_TRUE(StartStandIn(L"dadizoda.exe"));  // so that no commit waits for a tray start
        ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
    }
    void TearDown() override {
        for (const DriverStoreEntry& entry : kDriverStore)
            if (entry.commitAccess != StoreAccess::None) MakeKeyWritable(entry.id);
        DestroyPanelForTest();
        EndStandIns();
    }
    static void Press(int id) {
        SendMessageW(UiState.mainDialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(UiState.mainDialog, id)));
    }
    // An edit of each hive's values: the colour of display 1 and the profile warning box.
    static void EditBothHives() {
        MoveSlider(UiState.colorSliders[kGammaSlider], 150);
        ClickCheck(PageItem(kHotKeyPage, IDC_HOTKEY_PROFILE_WARNING_CHECK), false);
    }
};

TEST_F(CommitReport, SaysWhichValuesWereNotStoredAndWhyAfterDoingEveryOtherStep) {
    const struct {
        const char* name;
        StoreValue key;  // the key damaged after the load
        bool readOnly;   // else deleted
        StoreHive hive;
        StoreFailureCause cause;
    } cases[] = {
        {"Device0 read-only", StoreValue::ColorExDisplay0, true, StoreHive::LocalMachine, StoreFailureCause::AccessDenied},
        {"Device0 missing", StoreValue::ColorExDisplay0, false, StoreHive::LocalMachine, StoreFailureCause::KeyMissing},
        {"profile key read-only", StoreValue::IsWarningEnabled, true, StoreHive::CurrentUser, StoreFailureCause::AccessDenied},
        {"3D key missing", StoreValue::Default3D, false, StoreHive::CurrentUser, StoreFailureCause::KeyMissing},
        {"hotkey texts key missing", StoreValue::HotKeyText3101, false, StoreHive::CurrentUser, StoreFailureCause::KeyMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
        EditBothHives();
        if (c.readOnly)
            ASSERT_TRUE(MakeKeyReadOnly(c.key));
        else
            RemoveKey(c.key);
        const Snapshot damagedBefore = ValuesOfKey(c.key);
        Press(IDC_MAIN_APPLY);
        EXPECT_EQ(Reports(), std::vector<std::wstring>{ReportFor(c.hive, c.cause)});
        ExpectSame(ValuesOfKey(c.key), damagedBefore);
        EXPECT_EQ(ReadStored(c.key).present, c.readOnly) << "no key is created";
        EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 5000)) << "the steps after the store still ran";
        if (c.hive == StoreHive::LocalMachine) {
            EXPECT_EQ(ReadStored(StoreValue::IsWarningEnabled).data, LittleEndian(0)) << "your own options stored";
        } else {
            EXPECT_EQ(ReadStored(StoreValue::ColorExDisplay0).data, ColorExBytes(DriverSettings.colorEx[0]))
                << "the driver's values stored";
        }
        MakeKeyWritable(c.key);
        EndStandIns();
        BeginStandIns();
        ASSERT_TRUE(StartStandIn(L"dadizoda.exe"));
        ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
    }
}

// The deletion of a hotkey text equal to its default (3103 is absent in the demo store) and the
// colour guard's skips are no failures.
TEST_F(CommitReport, ACommitThatStoresEverythingSaysNothing) {
    ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
    EditBothHives();
    Press(IDC_MAIN_APPLY);
    ASSERT_FALSE(ReadStored(StoreValue::HotKeyText3103).present);
    EXPECT_TRUE(Reports().empty());
    ASSERT_TRUE(OpenPanelOnStore([] {
        SeedDemoStore();
        RemoveValue(StoreValue::ColorExDisplay1);  // not read in full, so never written
    }));
    Press(IDC_MAIN_APPLY);
    EXPECT_FALSE(ReadStored(StoreValue::ColorExDisplay1).present);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(CommitReport, ApplyWithDevice0ReadOnlyKeepsThePanelWorkingAndReportsEachCommitOnce) {
    ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
    ASSERT_TRUE(MakeKeyReadOnly(StoreValue::ColorExDisplay0));
    const Snapshot device = ValuesOfKey(StoreValue::ColorExDisplay0);
    const std::wstring report = ReportFor(StoreHive::LocalMachine, StoreFailureCause::AccessDenied);
    EditBothHives();
    Press(IDC_MAIN_APPLY);
    EXPECT_EQ(Reports(), std::vector<std::wstring>{report});
    EXPECT_EQ(ReadStored(StoreValue::IsWarningEnabled).data, LittleEndian(0));
    ExpectSame(ValuesOfKey(StoreValue::ColorExDisplay0), device);

    const Bytes firstEdit = ColorExBytes(DriverSettings.colorEx[0]);
    MoveSlider(UiState.colorSliders[kGammaSlider], 170);
    const ColorExRecord edited = DriverSettings.colorEx[0];
    EXPECT_NE(ColorExBytes(edited), firstEdit) << "the panel still takes edits";
    Press(IDC_MAIN_APPLY);
    EXPECT_EQ(Reports(), (std::vector<std::wstring>{report, report})) << "one report per commit, not a growing one";

    ASSERT_TRUE(MakeKeyWritable(StoreValue::ColorExDisplay0));
    Press(IDC_MAIN_APPLY);
    EXPECT_EQ(Reports().size(), 2u) << "stored now, so nothing more to say";
    EXPECT_EQ(ReadStored(StoreValue::ColorExDisplay0).data, ColorExBytes(edited));
    EXPECT_TRUE(IsWindow(UiState.mainDialog));
}

TEST_F(CommitReport, OkWithDevice0ReadOnlyReportsThenClosesWithExitCodeZero) {
    ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
    ASSERT_TRUE(MakeKeyReadOnly(StoreValue::ColorExDisplay0));
    const Snapshot device = ValuesOfKey(StoreValue::ColorExDisplay0);
    EditBothHives();
    Press(IDC_MAIN_OK);
    EXPECT_EQ(Reports(), std::vector<std::wstring>{ReportFor(StoreHive::LocalMachine, StoreFailureCause::AccessDenied)})
        << "shown while the window was still open";
    WPARAM exitCode = 99;
    EXPECT_TRUE(PumpMessages(200, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(UiState.mainDialog);
    EXPECT_EQ(ReadStored(StoreValue::IsWarningEnabled).data, LittleEndian(0));
    ExpectSame(ValuesOfKey(StoreValue::ColorExDisplay0), device);
}

TEST_F(CommitReport, IsInThePanelsLanguage) {
    ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 0);
    ASSERT_TRUE(UiState.japaneseUi);
    RemoveKey(StoreValue::ColorExDisplay0);
    Press(IDC_MAIN_APPLY);
    EXPECT_EQ(Reports(), std::vector<std::wstring>{ReportFor(StoreHive::LocalMachine, StoreFailureCause::KeyMissing, true)});
}

// Adds an entry the display does not list to a mode list and picks it.
void PickUnlisted(int list, const char* text) {
    const HWND control = MainItem(list);
    const LRESULT item = SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

// Wine's 64-bit display driver sets every mode it lists and refuses others; its 32-bit driver
// refuses every request, the mode in use included. A listed mode is asked for only where it is
// refused, so that no case changes the screen other tests run on.
TEST_F(CommitReport, AModeOtherThanTheOneInUseThatIsRefusedIsReported) {
    const bool everyRequestRefused = sizeof(void*) == 4;
    const struct {
        const char* name;
        void (*pick)();
        bool runs;
        ModeAnswer told;
    } cases[] = {
        {"the mode in use", [] {}, true, ModeAnswer::Unreported},
        {"a size the display does not list", [] { PickUnlisted(IDC_MAIN_RESOLUTION_LIST, "640 x 480"); }, true,
         ModeAnswer::NotOffered},
        {"another listed depth", [] { PickItem(MainItem(IDC_MAIN_COLOR_DEPTH_LIST), 1); }, everyRequestRefused,
         ModeAnswer::NotOffered},
        {"a refresh rate of 1 with no other change", [] { PickUnlisted(IDC_MAIN_REFRESH_RATE_LIST, "1"); }, true,
         ModeAnswer::Unreported},
    };
    for (const auto& c : cases) {
        if (!c.runs) continue;
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
        c.pick();
        Press(IDC_MAIN_APPLY);
        if (c.told == ModeAnswer::Unreported)
            EXPECT_TRUE(Reports().empty());
        else
            EXPECT_EQ(Reports(), std::vector<std::wstring>{ModeReport(c.told)});
    }
}

TEST_F(CommitReport, TheModeAndTheStoreAreSaidInOneMessage) {
    ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
    ASSERT_TRUE(MakeKeyReadOnly(StoreValue::ColorExDisplay0));
    RemoveKey(StoreValue::Default3D);
    PickUnlisted(IDC_MAIN_RESOLUTION_LIST, "640 x 480");
    Press(IDC_MAIN_APPLY);
    StoreFailuresRecord failures{};
    failures.failed[static_cast<int>(StoreHive::LocalMachine)][static_cast<int>(StoreFailureCause::AccessDenied)] = true;
    failures.failed[static_cast<int>(StoreHive::CurrentUser)][static_cast<int>(StoreFailureCause::KeyMissing)] = true;
    EXPECT_EQ(Reports(), std::vector<std::wstring>{CommitReportText(failures, ModeAnswer::NotOffered, false)});
}

}  // namespace
