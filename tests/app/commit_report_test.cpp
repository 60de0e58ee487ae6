// What a commit could not store, reported after it: a key that is read-only for this user or
// missing, and a screen mode the display refuses. Every other step still runs, no machine key is
// created (a user's own key is, where the driver is installed), and the panel goes on working; a
// commit that stores everything says nothing, and one runs at a time.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/commit_report.h"
#include "app/core/commit_report_text.h"
#include "companions/core/hotkey_table.h"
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

std::wstring Wide(const char* ascii) { return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii)); }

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
    // Between the cases of a table: a new log, and the tray program running again.
    static void RestartStandIns() {
        EndStandIns();
        BeginStandIns();
        ASSERT_TRUE(StartStandIn(L"dadizoda.exe"));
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

// The system's text for error, as an English panel names it: what Windows has for US English,
// without the line break.
std::wstring SystemText(DWORD error) {
    wchar_t text[512] = {};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                  MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text, 512, nullptr);
    while (length && (text[length - 1] == L'\r' || text[length - 1] == L'\n')) --length;
    return std::wstring(text, length);
}

// The hotkey texts' key under a parent made volatile: a key of its own may not be made there
// (ERROR_CHILD_MUST_BE_VOLATILE), which has no sentence of its own in the report.
void MakeHotKeyTextsParentVolatile() {
    std::wstring parent = Wide(StoreEntryFor(StoreValue::HotKeyText3101).keyPath);
    parent.resize(parent.rfind(L'\\'));
    RegDeleteTreeW(HKEY_CURRENT_USER, parent.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, parent.c_str());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, parent.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// A user's own key that is missing is made when the driver's Device0 is there (a second account
// of the machine) and the user changed one of its values, and only those are stored, without a
// report; a key of which the user changed nothing is not made. A machine key is never made.
TEST_F(CommitReport, SaysWhichValuesWereNotStoredAndWhyAfterDoingEveryOtherStep) {
    constexpr auto kUser = StoreHive::CurrentUser;
    constexpr auto kMachine = StoreHive::LocalMachine;
    struct Failure {
        StoreHive hive;
        StoreFailureCause cause;
    };
    const struct {
        const char* name;
        StoreValue key;  // the key damaged after the load
        void (*damage)(StoreValue key);
        std::vector<Failure> failures;  // none: nothing to report
        bool someOfTheUsersStored;
        std::vector<StoreValue> usersOwn;  // with no failures: what the user changed in the damaged key
    } cases[] = {
        {"Device0 read-only", StoreValue::ColorExDisplay0, [](StoreValue key) { ASSERT_TRUE(MakeKeyReadOnly(key)); },
         {{kMachine, StoreFailureCause::AccessDenied}}, false, {}},
        {"Device0 missing", StoreValue::ColorExDisplay0, RemoveKey, {{kMachine, StoreFailureCause::KeyMissing}}, false, {}},
        {"profile key read-only", StoreValue::IsWarningEnabled, [](StoreValue key) { ASSERT_TRUE(MakeKeyReadOnly(key)); },
         {{kUser, StoreFailureCause::AccessDenied}}, true, {}},
        {"3D key missing", StoreValue::Default3D, RemoveKey, {}, false, {}},
        {"hotkey texts key missing", StoreValue::HotKeyText3101, RemoveKey, {}, false, {StoreValue::HotKeyText3101}},
        {"tray keys missing", StoreValue::ShowOptimalBalloon, RemoveKey, {}, false, {}},
        {"Device0 and every user key missing", StoreValue::ColorExDisplay0,
         [](StoreValue key) {
             RemoveKey(key);
             RemoveUserKeys();
         },
         {{kMachine, StoreFailureCause::KeyMissing}, {kUser, StoreFailureCause::KeyMissing}}, false, {}},
        {"hotkey texts key that cannot be made", StoreValue::HotKeyText3101,
         [](StoreValue) { MakeHotKeyTextsParentVolatile(); }, {{kUser, StoreFailureCause::Other}}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
        EditBothHives();
        SetWindowTextW(PageItem(kHotKeyPage, kHotKeyRows[0].editId), L"<Ctrl>F9");
        ASSERT_NO_FATAL_FAILURE(c.damage(c.key));
        const bool keyWasThere = KeyExists(c.key);
        const Snapshot damagedBefore = ValuesOfKey(c.key);
        Press(IDC_MAIN_APPLY);
        StoreFailuresRecord expected{};
        SystemErrorTexts errorTexts;
        for (const Failure& failure : c.failures) {
            const int hive = static_cast<int>(failure.hive);
            expected.failed[hive][static_cast<int>(failure.cause)] = true;
            if (failure.cause == StoreFailureCause::Other) {
                expected.otherError[hive] = ERROR_CHILD_MUST_BE_VOLATILE;
                errorTexts[hive] = SystemText(ERROR_CHILD_MUST_BE_VOLATILE);
            }
        }
        expected.someStored[static_cast<int>(kUser)] = c.someOfTheUsersStored;
        if (c.failures.empty()) {
            EXPECT_TRUE(Reports().empty());
            EXPECT_EQ(KeyExists(c.key), !c.usersOwn.empty()) << "the user's own key made only for the user's changes";
            for (const DriverStoreEntry& entry : kDriverStore) {
                if (std::string(entry.keyPath) != StoreEntryFor(c.key).keyPath) continue;
                const bool usersOwn = std::find(c.usersOwn.begin(), c.usersOwn.end(), entry.id) != c.usersOwn.end();
                EXPECT_EQ(ReadStored(entry.id).present, usersOwn) << entry.valueName << " stored";
            }
            EXPECT_EQ(ReadStored(kHotKeyRows[0].value).data, TextBytes(L"<Ctrl>F9"));
        } else {
            EXPECT_EQ(Reports(), std::vector<std::wstring>{CommitReportText(expected, ModeAnswer::Unreported, false, errorTexts)});
            ExpectSame(ValuesOfKey(c.key), damagedBefore);
            EXPECT_EQ(KeyExists(c.key), keyWasThere) << "no key is created";
        }
        EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 5000)) << "the steps after the store still ran";
        if (StoreEntryFor(c.key).hive == kMachine && c.failures.size() == 1) {
            EXPECT_EQ(ReadStored(StoreValue::IsWarningEnabled).data, LittleEndian(0)) << "your own options stored";
        } else if (StoreEntryFor(c.key).hive == kUser) {
            EXPECT_EQ(ReadStored(StoreValue::ColorExDisplay0).data, ColorExBytes(DriverSettings.colorEx[0]))
                << "the driver's values stored";
        } else {
            EXPECT_FALSE(KeyExists(StoreValue::IsWarningEnabled)) << "no user key made without the driver";
        }
        MakeKeyWritable(c.key);
        ASSERT_NO_FATAL_FAILURE(RestartStandIns());
    }
}

// Other programs' messages while a commit's report is up. The report's modal loop dispatches the
// posted ones; the tray wait before it dispatches sent ones (sent here from inside the loop, as
// they would arrive there). Only the first report does so: a nested commit would show another.
struct ArrivalsDuringReport {
    void (*arrive)(HWND panel);
    std::vector<std::wstring> shown;
    bool panelOpenAfterLoop;
};
ArrivalsDuringReport g_during{};

void PostCommand(HWND panel, int id, int code = BN_CLICKED) {
    PostMessageW(panel, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(panel, id)));
}

void ShowAndDispatch(HWND owner, const wchar_t* text) {
    g_during.shown.push_back(text);
    if (g_during.shown.size() > 1) return;
    g_during.arrive(owner);
    PumpMessages(0);
    g_during.panelOpenAfterLoop = IsWindow(owner) != FALSE;
}

// A commit runs alone: what arrives during it starts no second commit and changes nothing that is
// being stored, and a close arrived then runs once the commit has returned.
TEST_F(CommitReport, WhatArrivesWhileTheReportIsUpWaitsForTheCommit) {
    const struct {
        const char* name;
        int pressed;
        void (*arrive)(HWND panel);
        bool closes;
    } cases[] = {
        {"an Apply posted", IDC_MAIN_APPLY, [](HWND panel) { PostCommand(panel, IDC_MAIN_APPLY); }, false},
        {"an Apply sent during the tray's wait", IDC_MAIN_APPLY,
         [](HWND panel) {
             SendMessageW(panel, WM_COMMAND, MAKEWPARAM(IDC_MAIN_APPLY, BN_CLICKED), 0);
         },
         false},
        {"an OK posted", IDC_MAIN_APPLY, [](HWND panel) { PostCommand(panel, IDC_MAIN_OK); }, false},
        {"a Recovery Default, a language pick and a slider move posted", IDC_MAIN_APPLY,
         [](HWND panel) {
             PostCommand(panel, IDC_MAIN_RECOVERY_DEFAULT);
             PostCommand(panel, IDC_MAIN_LANGUAGE_LIST, CBN_SELCHANGE);
             const HWND slider = UiState.colorSliders[kGammaSlider];
             SendMessageW(slider, TBM_SETPOS, TRUE, 40);
             PostMessageW(GetParent(slider), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 40), reinterpret_cast<LPARAM>(slider));
         },
         false},
        {"a close posted", IDC_MAIN_APPLY, [](HWND panel) { PostMessageW(panel, WM_CLOSE, 0, 0); }, true},
        {"an Apply and a close posted", IDC_MAIN_APPLY,
         [](HWND panel) {
             PostCommand(panel, IDC_MAIN_APPLY);
             PostMessageW(panel, WM_CLOSE, 0, 0);
         },
         true},
        {"a close posted during OK's report", IDC_MAIN_OK, [](HWND panel) { PostMessageW(panel, WM_CLOSE, 0, 0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
        ASSERT_TRUE(MakeKeyReadOnly(StoreValue::ColorExDisplay0));
        EditBothHives();
        const ColorExRecord edited = DriverSettings.colorEx[0];
        g_during = ArrivalsDuringReport{c.arrive, {}, false};
        SetReportShower(ShowAndDispatch);
        Press(c.pressed);
        EXPECT_EQ(g_during.shown, std::vector<std::wstring>{ReportFor(StoreHive::LocalMachine, StoreFailureCause::AccessDenied)})
            << "one commit, one report";
        EXPECT_TRUE(g_during.panelOpenAfterLoop) << "the window outlived the report's loop";
        EXPECT_EQ(ColorExBytes(DriverSettings.colorEx[0]), ColorExBytes(edited)) << "the record being stored unchanged";
        EXPECT_FALSE(UiState.japaneseUi);
        WPARAM exitCode = 99;
        EXPECT_EQ(PumpMessages(100, &exitCode), c.closes) << "closed after the commit";
        EXPECT_EQ(exitCode, c.closes ? 0u : 99u);
        EXPECT_EQ(UiState.mainDialog != nullptr, !c.closes);
        EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
        EXPECT_FALSE(WaitForLogLine("zivezavo.exe start", 1000, 2)) << "one persistence restart";
        MakeKeyWritable(StoreValue::ColorExDisplay0);
        DestroyPanelForTest();
        ASSERT_NO_FATAL_FAILURE(RestartStandIns());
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

// The mode reports, on an X server of the test's own with the dummy video driver: it starts at
// 1280 x 1024 at 75 Hz and offers each resolution at rates of its own (1280 x 1024 at 60 and 75,
// 1280 x 800 at 60 only, 1024 x 768 up to 85), so a combination of listed entries can be refused
// there on both builds, and a mode the display accepts changes no other test's screen. Wine lists
// every mode at 8, 16 and 32 bits and sets each, so no depth is refused there.
class CommitReportOfMode : public CommitReport {};

// Adds an entry the display does not list to a mode list and picks it.
void PickUnlisted(int list, const char* text) {
    const HWND control = MainItem(list);
    const LRESULT item = SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

// Picks the listed entry with this text, as a user does.
void PickListed(int list, const char* text) {
    const HWND control = MainItem(list);
    const LRESULT item = SendMessageA(control, CB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(text));
    ASSERT_GE(item, 0) << text << " is listed";
    PickItem(control, static_cast<long>(item));
}

std::string ModeInUse() {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return "(unknown)";
    return std::to_string(mode.dmPelsWidth) + " x " + std::to_string(mode.dmPelsHeight) + " at " +
           std::to_string(mode.dmBitsPerPel) + " bits, " + std::to_string(mode.dmDisplayFrequency) + " Hz";
}

TEST_F(CommitReportOfMode, AModeOtherThanTheOneInUseThatIsRefusedIsReported) {
    const std::string start = ModeInUse();
    ASSERT_EQ(start, "1280 x 1024 at 32 bits, 75 Hz") << "the dummy display's mode at start";
    const struct {
        const char* name;
        void (*pick)();
        ModeAnswer told;
    } cases[] = {
        {"the mode in use", [] {}, ModeAnswer::Unreported},
        {"a size the display does not list", [] { PickUnlisted(IDC_MAIN_RESOLUTION_LIST, "1234 x 567"); },
         ModeAnswer::NotOffered},
        {"a listed rate the size in use lacks", [] { PickListed(IDC_MAIN_REFRESH_RATE_LIST, "85"); },
         ModeAnswer::NotOffered},
        {"a listed size that lacks the rate in use", [] { PickListed(IDC_MAIN_RESOLUTION_LIST, "1280 x 800"); },
         ModeAnswer::NotOffered},
        {"a refresh rate of 1 with no other change", [] { PickUnlisted(IDC_MAIN_REFRESH_RATE_LIST, "1"); },
         ModeAnswer::Unreported},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
        c.pick();
        Press(IDC_MAIN_APPLY);
        if (c.told == ModeAnswer::Unreported)
            EXPECT_TRUE(Reports().empty());
        else
            EXPECT_EQ(Reports(), std::vector<std::wstring>{ModeReport(c.told)});
        EXPECT_EQ(ModeInUse(), start);
    }
}

TEST_F(CommitReportOfMode, TheModeAndTheStoreAreSaidInOneMessage) {
    ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
    ASSERT_TRUE(MakeKeyReadOnly(StoreValue::ColorExDisplay0));
    ASSERT_TRUE(MakeKeyReadOnly(StoreValue::Default3D));
    PickListed(IDC_MAIN_RESOLUTION_LIST, "1280 x 800");
    Press(IDC_MAIN_APPLY);
    StoreFailuresRecord failures{};
    failures.failed[static_cast<int>(StoreHive::LocalMachine)][static_cast<int>(StoreFailureCause::AccessDenied)] = true;
    failures.failed[static_cast<int>(StoreHive::CurrentUser)][static_cast<int>(StoreFailureCause::AccessDenied)] = true;
    failures.someStored[static_cast<int>(StoreHive::CurrentUser)] = true;
    EXPECT_EQ(Reports(), std::vector<std::wstring>{CommitReportText(failures, ModeAnswer::NotOffered, false)});
}

}  // namespace
