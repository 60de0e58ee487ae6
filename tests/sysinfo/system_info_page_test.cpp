// The system information page under Wine: filled once from the clock, the locale, DxDiag, the
// memory status, the driver's registry keys and Wine's WMI (or a stand-in that blocks, stalls or
// fails), read off the window's thread.
#include <windows.h>
#include <commctrl.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/page_host.h"
#include "resources/core/resource.h"
#include "settings/store_registry.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "sysinfo/directx_version.h"
#include "sysinfo/system_info_page.h"
#include "sysinfo/system_info_read.h"
#include "tests/support/control_access.h"
#include "tests/support/panel_harness.h"
#include "tests/support/scratch_registry.h"
#include "tests/support/standins.h"
#include "tests/support/store_seed.h"
#include "tests/sysinfo/sized_deletes.h"
#include "tests/sysinfo/stalling_wmi.h"

namespace {

const std::wstring kPlaceholder = L"______";
const WmiSourceRecord kSystemWmi = WmiSource;
constexpr long kObjectWaitMs = 5000;

// Pumps this thread's messages until no read runs, then once more, so that the record it posted
// before it ended is dispatched. False if a read still runs after timeoutMs.
bool WaitForReadToEnd(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (SystemInfoReadRunning()) {
        if (GetTickCount() - start > timeoutMs) return false;
        PumpMessages(10);
    }
    PumpMessages(0);
    return true;
}

class SystemInfoPageTest : public testing::Test {
protected:
    void SetUp() override {
        WmiSource = kSystemWmi;
        ASSERT_TRUE(OpenPanelForTest());
    }
    void TearDown() override {
        OpenStandInGate();
        EXPECT_TRUE(WaitForReadToEnd(20000)) << "a read never ended";
        DestroyPanelForTest();
        WmiSource = kSystemWmi;
    }
    // A read started by ConnectWmi, as a showing starts it, and its record dispatched.
    static void ReadNow() {
        ASSERT_EQ(ConnectWmi(), 1);
        ASSERT_TRUE(WaitForReadToEnd(20000));
    }
};

std::wstring Field(int id) {
    wchar_t text[1024] = {};
    GetDlgItemTextW(UiState.pages[kSystemInfoPage], id, text, 1024);
    return text;
}

bool Matches(const std::wstring& text, const wchar_t* pattern) { return std::regex_match(text, std::wregex(pattern)); }

TEST_F(SystemInfoPageTest, FirstShowingFillsWhatWineProvidesAndASecondChangesNothing) {
    SeedScalar(StoreValue::VbiosVersion, 0x00020001);
    SeedScalar(StoreValue::DisplaySize, 1024 | 768u << 16);
    SeedText(StoreValue::AdapterDevicePath, L"PCI\\VEN_ABCD&DEV_12EF&SUBSYS_0&REV_07\\3&0&10");
    ShowPage(kSystemInfoPage);
    EXPECT_TRUE(SystemInfoReadRunning());
    EXPECT_EQ(Field(IDC_SYSINFO_OPERATING_SYSTEM), L"_") << "filled before the read reported back";
    ASSERT_TRUE(WaitForReadToEnd(20000));
    EXPECT_TRUE(UiState.systemInfoLoaded);
    EXPECT_TRUE(Matches(Field(IDC_SYSINFO_REPORT_DATE), L"\\d{1,2}/\\d{1,2}/\\d{4}")) << Field(IDC_SYSINFO_REPORT_DATE);
    EXPECT_TRUE(Matches(Field(IDC_SYSINFO_REPORT_TIME), L"\\d\\d:\\d\\d:\\d\\d"));
    EXPECT_TRUE(Matches(Field(IDC_SYSINFO_LANGUAGE), L".+\\(.+\\)")) << Field(IDC_SYSINFO_LANGUAGE);
    // DxDiag reads the machine hive, which this test redirects: the file probe decides, and Wine
    // ships d3d9.dll.
    EXPECT_EQ(Field(IDC_SYSINFO_DIRECTX_VERSION), L"9.0");
    EXPECT_TRUE(Matches(Field(IDC_SYSINFO_PHYSICAL_MEMORY), L"[1-9]\\d* MB")) << Field(IDC_SYSINFO_PHYSICAL_MEMORY);
    EXPECT_EQ(Field(IDC_SYSINFO_VENDOR_ID), L"ABCD");
    EXPECT_EQ(Field(IDC_SYSINFO_DEVICE_ID), L"12EF");
    EXPECT_EQ(Field(IDC_SYSINFO_DEVICE_REVISION), L"07");
    EXPECT_EQ(Field(IDC_SYSINFO_VIDEO_BIOS), L"1.2");
    EXPECT_EQ(Field(IDC_SYSINFO_GRAPHICS_MODE), L"1024 by 768");
    EXPECT_EQ(Field(IDC_SYSINFO_OPERATING_SYSTEM), L"Windows 7 Professional Service Pack 1(6.1.7601)");
    EXPECT_TRUE(Matches(Field(IDC_SYSINFO_MIN_MEMORY), L"\\d+ MB")) << Field(IDC_SYSINFO_MIN_MEMORY);
    EXPECT_EQ(Field(IDC_SYSINFO_MAX_MEMORY), kPlaceholder) << "Wine has no MaxMemorySupported";
    EXPECT_NE(Field(IDC_SYSINFO_ADAPTER_TITLE), L"VGA NAME");
    EXPECT_EQ(Field(IDC_SYSINFO_ACCELERATOR), Field(IDC_SYSINFO_ADAPTER_TITLE));
    EXPECT_NE(Field(IDC_SYSINFO_DRIVER_VERSION), kPlaceholder);
    EXPECT_TRUE(Matches(Field(IDC_SYSINFO_PROCESSOR_SPEED), L"\\d+ MHz")) << Field(IDC_SYSINFO_PROCESSOR_SPEED);
    EXPECT_NE(Field(IDC_SYSINFO_PROCESSOR), kPlaceholder);

    const std::wstring time = Field(IDC_SYSINFO_REPORT_TIME);
    SetDlgItemTextW(UiState.pages[kSystemInfoPage], IDC_SYSINFO_VENDOR_ID, L"marked");
    Sleep(1100);
    ShowPage(kColorPage);
    ShowPage(kSystemInfoPage);
    EXPECT_FALSE(SystemInfoReadRunning()) << "a filled page started another read";
    PumpMessages(100);
    EXPECT_EQ(Field(IDC_SYSINFO_REPORT_TIME), time);
    EXPECT_EQ(Field(IDC_SYSINFO_VENDOR_ID), L"marked");
}

TEST_F(SystemInfoPageTest, MissingDriverValuesAndKeys) {
    SeedKey(StoreValue::VbiosVersion);
    SeedText(StoreValue::AdapterDevicePath, L"ROOT\\NOTHING_HERE");
    ReadNow();
    EXPECT_EQ(Field(IDC_SYSINFO_VIDEO_BIOS), L"0.0");
    EXPECT_EQ(Field(IDC_SYSINFO_GRAPHICS_MODE), L"0 by 0");
    EXPECT_EQ(Field(IDC_SYSINFO_VENDOR_ID), kPlaceholder);
    EXPECT_EQ(Field(IDC_SYSINFO_DEVICE_REVISION), kPlaceholder);
}

TEST_F(SystemInfoPageTest, AbsentKeysAndAnOverlongDevicePathLeaveThePlaceholders) {
    SeedText(StoreValue::AdapterDevicePath, L"PCI\\VEN_ABCD&DEV_12EF&REV_07" + std::wstring(600, L'x'));
    ReadNow();
    for (int id : {IDC_SYSINFO_VIDEO_BIOS, IDC_SYSINFO_GRAPHICS_MODE, IDC_SYSINFO_VENDOR_ID, IDC_SYSINFO_DEVICE_ID,
                   IDC_SYSINFO_DEVICE_REVISION})
        EXPECT_EQ(Field(id), kPlaceholder) << id;
}

TEST_F(SystemInfoPageTest, APathThatFillsTheBufferExactlyIsCutInsideIt) {
    const std::wstring prefix = L"PCI\\VEN_ABCD&DEV_12EF&REV_";
    const std::wstring path = prefix + std::wstring(512 - prefix.size(), L'7');
    SeedText(StoreValue::AdapterDevicePath, path);
    ReadNow();
    EXPECT_EQ(Field(IDC_SYSINFO_VENDOR_ID), L"ABCD");
    EXPECT_EQ(Field(IDC_SYSINFO_DEVICE_REVISION), std::wstring(511 - prefix.size(), L'7'));
}

// Sets key's DACL from an SDDL text, through a handle opened only for that.
void SetKeyDacl(StoreValue value, const wchar_t* sddl) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, StoreEntryFor(value).keyPath, 0, WRITE_DAC, &key), ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr));
    EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
    LocalFree(descriptor);
    RegCloseKey(key);
}

// A standard user may read the driver's service keys but not write them.
TEST_F(SystemInfoPageTest, KeysTheUserMayOnlyReadStillGiveTheirFields) {
    SeedScalar(StoreValue::VbiosVersion, 0x00020001);
    SeedScalar(StoreValue::DisplaySize, 1024 | 768u << 16);
    SeedText(StoreValue::AdapterDevicePath, L"PCI\\VEN_ABCD&DEV_12EF&SUBSYS_0&REV_07\\3&0&10");
    const StoreValue keys[] = {StoreValue::VbiosVersion, StoreValue::AdapterDevicePath};
    for (StoreValue value : keys) {
        SetKeyDacl(value, L"D:P(A;;KR;;;WD)");
        EXPECT_FALSE(WithStoreKey(value, StoreAccess::AllAccess, [](HKEY) {})) << "writes are not refused";
    }
    ReadNow();
    for (StoreValue value : keys) SetKeyDacl(value, L"D:P(A;;KA;;;WD)");  // so the scratch hive can be emptied
    EXPECT_EQ(Field(IDC_SYSINFO_VENDOR_ID), L"ABCD");
    EXPECT_EQ(Field(IDC_SYSINFO_DEVICE_ID), L"12EF");
    EXPECT_EQ(Field(IDC_SYSINFO_DEVICE_REVISION), L"07");
    EXPECT_EQ(Field(IDC_SYSINFO_VIDEO_BIOS), L"1.2");
    EXPECT_EQ(Field(IDC_SYSINFO_GRAPHICS_MODE), L"1024 by 768");
}

const wchar_t kOperatingSystemQuery[] = L"Select * From Win32_OperatingSystem";
const wchar_t kVideoControllerQuery[] = L"Select * From Win32_VideoController";
const wchar_t kProcessorQuery[] = L"select * from Win32_Processor";

// Each WMI block's fields with their placeholders; Wine has no MaxMemorySupported, so field 1065
// keeps its placeholder in every case and is left out.
const struct {
    const wchar_t* query;
    std::vector<std::pair<int, std::wstring>> fields;
} kWmiBlocks[] = {
    {kOperatingSystemQuery, {{IDC_SYSINFO_OPERATING_SYSTEM, L"_"}}},
    {kVideoControllerQuery,
     {{IDC_SYSINFO_MIN_MEMORY, kPlaceholder}, {IDC_SYSINFO_ADAPTER_TITLE, L"VGA NAME"},
      {IDC_SYSINFO_ACCELERATOR, kPlaceholder}, {IDC_SYSINFO_DRIVER_VERSION, kPlaceholder}}},
    {kProcessorQuery, {{IDC_SYSINFO_PROCESSOR_SPEED, kPlaceholder}, {IDC_SYSINFO_PROCESSOR, kPlaceholder}}},
};

TEST_F(SystemInfoPageTest, ABlockWithoutAnObjectInTimeKeepsItsPlaceholdersAndTheNextBlockRuns) {
    const LONG shortWait = 30;
    const struct {
        const char* name;
        std::map<std::wstring, QueryAnswer> answers;  // the other queries get Wine's answer
    } cases[] = {
        {"operating system stalls", {{kOperatingSystemQuery, QueryAnswer::Stall}}},
        {"video controller stalls", {{kVideoControllerQuery, QueryAnswer::Stall}}},
        {"every query stalls",
         {{kOperatingSystemQuery, QueryAnswer::Stall}, {kVideoControllerQuery, QueryAnswer::Stall},
          {kProcessorQuery, QueryAnswer::Stall}}},
        {"class that does not exist", {{kOperatingSystemQuery, QueryAnswer::MissingClass}}},
        {"enumeration fails", {{kVideoControllerQuery, QueryAnswer::NextFails}}},
        {"query fails", {{kProcessorQuery, QueryAnswer::QueryFails}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyPanelForTest();
        ASSERT_TRUE(OpenPanelForTest());
        PrepareStandInWmi(ConnectAnswer::Wine, c.answers);
        WmiSource = {CreateStandInLocator, shortWait};
        ReadNow();
        size_t enumerations = 0;
        for (const auto& block : kWmiBlocks) {
            const auto answer = c.answers.find(block.query);
            const bool fromWine = answer == c.answers.end();
            if (fromWine || answer->second != QueryAnswer::QueryFails) ++enumerations;
            for (const auto& [id, placeholder] : block.fields) {
                if (fromWine)
                    EXPECT_NE(Field(id), placeholder) << id;
                else
                    EXPECT_EQ(Field(id), placeholder) << id;
            }
        }
        // One object is asked for per query, and never without a bound on the wait.
        EXPECT_EQ(StandInWmi.waits, std::vector<LONG>(enumerations, shortWait));
        EXPECT_EQ(StandInWmi.alive, 0) << "the read kept a reference";
    }
}

// Every field of the page with the text its template gives it.
const std::pair<int, const wchar_t*> kPlaceholders[] = {
    {IDC_SYSINFO_MIN_MEMORY, L"______"},      {IDC_SYSINFO_MAX_MEMORY, L"______"},
    {IDC_SYSINFO_VENDOR_ID, L"______"},       {IDC_SYSINFO_DEVICE_ID, L"______"},
    {IDC_SYSINFO_PROCESSOR, L"______"},       {IDC_SYSINFO_OPERATING_SYSTEM, L"_"},
    {IDC_SYSINFO_REPORT_DATE, L"______"},     {IDC_SYSINFO_REPORT_TIME, L"______"},
    {IDC_SYSINFO_ADAPTER_TITLE, L"VGA NAME"}, {IDC_SYSINFO_LANGUAGE, L"______"},
    {IDC_SYSINFO_DRIVER_VERSION, L"______"},  {IDC_SYSINFO_DIRECTX_VERSION, L"______"},
    {IDC_SYSINFO_PHYSICAL_MEMORY, L"______"}, {IDC_SYSINFO_PROCESSOR_SPEED, L"______"},
    {IDC_SYSINFO_DEVICE_REVISION, L"______"}, {IDC_SYSINFO_ACCELERATOR, L"______"},
    {IDC_SYSINFO_VIDEO_BIOS, L"______"},      {IDC_SYSINFO_GRAPHICS_MODE, L"______"},
};

void ExpectPlaceholders() {
    for (const auto& [id, placeholder] : kPlaceholders) EXPECT_EQ(Field(id), placeholder) << id;
}

void SeedDriverKeys() {
    SeedScalar(StoreValue::VbiosVersion, 0x00020001);
    SeedScalar(StoreValue::DisplaySize, 1024 | 768u << 16);
    SeedText(StoreValue::AdapterDevicePath, L"PCI\\VEN_ABCD&DEV_12EF&SUBSYS_0&REV_07\\3&0&10");
}

TEST_F(SystemInfoPageTest, AFailedConnectionLeavesEveryPlaceholderAndTheNextShowingTriesAgain) {
    SeedDriverKeys();
    PrepareStandInWmi(ConnectAnswer::Fails);
    WmiSource = {CreateStandInLocator, kObjectWaitMs};
    ReadNow();
    EXPECT_EQ(StandInWmi.connects, 1);
    EXPECT_FALSE(UiState.systemInfoLoaded);
    ExpectPlaceholders();
    EXPECT_EQ(StandInWmi.alive, 0);

    PrepareStandInWmi(ConnectAnswer::Wine);
    ShowPage(kColorPage);
    ShowPage(kSystemInfoPage);
    ASSERT_TRUE(WaitForReadToEnd(20000));
    EXPECT_EQ(StandInWmi.connects, 1) << "the second showing did not try again";
    EXPECT_TRUE(UiState.systemInfoLoaded);
    EXPECT_TRUE(Matches(Field(IDC_SYSINFO_REPORT_TIME), L"\\d\\d:\\d\\d:\\d\\d"));
    EXPECT_EQ(Field(IDC_SYSINFO_VENDOR_ID), L"ABCD");
    EXPECT_EQ(Field(IDC_SYSINFO_OPERATING_SYSTEM), L"Windows 7 Professional Service Pack 1(6.1.7601)");
    EXPECT_EQ(StandInWmi.alive, 0);
}

// WMI's bounded wait: a service that never answers the connection does not hold the read for ever.
TEST_F(SystemInfoPageTest, TheConnectionAsksForWmisBoundedWait) {
    PrepareStandInWmi(ConnectAnswer::Wine);
    WmiSource = {CreateStandInLocator, kObjectWaitMs};
    ReadNow();
    EXPECT_EQ(StandInWmi.connects, 1);
    EXPECT_NE(StandInWmi.connectFlags & WBEM_FLAG_CONNECT_USE_MAX_WAIT, 0);
}

double NowMs() {
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Another thread of this process sends WM_NULL to the window every 10 ms while armed and keeps
// the longest answer. A window that has not answered within a second is taken as hung: the probe
// then opens the stand-in's gate, so that a read that blocks the window's thread ends and the case
// fails instead of hanging.
struct WindowProbeRecord {
    HWND window;
    volatile LONG armed;
    volatile LONG phase;  // counts the test's arming and disarming
    volatile LONG stop;
    double longestMs;
    int answers;
    int unanswered;
};

DWORD WINAPI ProbeWindow(void* parameter) {
    auto* probe = static_cast<WindowProbeRecord*>(parameter);
    while (!probe->stop) {
        if (probe->armed) {
            const LONG phase = probe->phase;
            const double start = NowMs();
            DWORD_PTR result = 0;
            const bool answered =
                SendMessageTimeoutW(probe->window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result) != 0;
            // An answer that came after the test disarmed was held up by the test's own steps.
            if (probe->armed && probe->phase == phase) {
                probe->longestMs = std::max(probe->longestMs, NowMs() - start);
                ++(answered ? probe->answers : probe->unanswered);
            }
            if (!answered && probe->phase == phase) OpenStandInGate();
        }
        Sleep(10);
    }
    return 0;
}

// A read's record in this thread's queue, for any window. WM_QUIT passes every filter.
bool RecordQueued() {
    MSG queued;
    return PeekMessageW(&queued, nullptr, kSystemInfoReadMessage, kSystemInfoReadMessage, PM_NOREMOVE) &&
           queued.message == kSystemInfoReadMessage;
}

// Waits for event while pumping this thread's messages.
bool WaitPumping(HANDLE event, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(event, 0) == WAIT_TIMEOUT) {
        if (GetTickCount() - start > timeoutMs) return false;
        PumpMessages(10);
    }
    return true;
}

// As a click on a tab reaches the dialog.
void ClickTab(int index) {
    SendMessageW(UiState.pageTab, TCM_SETCURSEL, index, 0);
    NMHDR header{UiState.pageTab, IDC_MAIN_PAGE_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(UiState.mainDialog, WM_NOTIFY, IDC_MAIN_PAGE_TAB, reinterpret_cast<LPARAM>(&header));
}

void Press(int id) {
    SendMessageW(UiState.mainDialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(UiState.mainDialog, id)));
}

// While a read hangs, at its connection or in an enumeration, the window answers and works; then
// either the user closes it, which ends its loop at once and leaves the read to end later with
// nowhere to post, or the read goes on and fills the page.
TEST_F(SystemInfoPageTest, AReadThatHangsNeverBlocksTheWindow) {
    BeginStandIns();
    const struct {
        const char* name;
        ConnectAnswer connect;
        std::map<std::wstring, QueryAnswer> answers;
        bool closeWhileHanging;
    } cases[] = {
        {"connection, closed", ConnectAnswer::Block, {}, true},
        {"enumeration, closed", ConnectAnswer::Wine, {{kVideoControllerQuery, QueryAnswer::Block}}, true},
        {"connection, released", ConnectAnswer::Block, {}, false},
        {"enumeration, released", ConnectAnswer::Wine, {{kVideoControllerQuery, QueryAnswer::Block}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyPanelForTest();
        ASSERT_TRUE(OpenPanelOnStore(SeedDriverKeys));
        PrepareStandInWmi(c.connect, c.answers);
        WmiSource = {CreateStandInLocator, kObjectWaitMs};
        WindowProbeRecord probe{UiState.mainDialog, 1, 0, 0, 0.0, 0, 0};
        const HANDLE prober = CreateThread(nullptr, 0, ProbeWindow, &probe, 0, nullptr);
        ASSERT_NE(prober, nullptr);

        ClickTab(kSystemInfoPage);
        EXPECT_TRUE(WaitPumping(StandInWmi.blocked, 5000)) << "the read never reached the stand-in";
        PumpMessages(300);
        ExpectPlaceholders();
        EXPECT_FALSE(UiState.systemInfoLoaded);

        // One read at a time: showing the page again starts none while this one hangs. The clicks
        // are the test's own steps, each a page switch and its paint: the window answers between
        // them, as it does between a user's clicks.
        for (int page : {kColorPage, kSystemInfoPage, kHotKeyPage}) {
            ClickTab(page);
            PumpMessages(0);
        }
        PumpMessages(100);
        EXPECT_EQ(StandInWmi.connects, 1);
        EXPECT_TRUE(HasVisibleStyle(UiState.pages[kHotKeyPage]));

        const ColorExRecord before = DriverSettings.colorEx[0];
        MoveSlider(UiState.colorSliders[kGammaSlider], 150);
        EXPECT_NE(std::memcmp(&before, &DriverSettings.colorEx[0], sizeof before), 0) << "the slider did nothing";
        MoveSlider(UiState.dpstSlider, 2);
        // Apply restarts the companion programs on the window's thread, by design.
        probe.armed = 0;
        InterlockedIncrement(&probe.phase);
        Press(IDC_MAIN_APPLY);
        InterlockedIncrement(&probe.phase);
        probe.armed = 1;
        EXPECT_EQ(ReadStored(StoreValue::PowerDpstAggressivenessLevel).data, LittleEndian(3));
        PumpMessages(200);
        EXPECT_TRUE(SystemInfoReadRunning()) << "the stand-in let go too early";

        probe.stop = 1;
        EXPECT_TRUE(WaitPumping(prober, 5000));  // it may be sending to this thread now
        CloseHandle(prober);
        EXPECT_EQ(probe.unanswered, 0);
        EXPECT_GT(probe.answers, 0);
        EXPECT_LT(probe.longestMs, 100.0) << "the window's longest answer while the read hung";

        if (c.closeWhileHanging) {
            const HWND dialog = UiState.mainDialog;
            const double start = NowMs();
            Press(IDC_MAIN_CANCEL);
            WPARAM code = 99;
            const bool quit = PumpMessages(0, &code);
            const double closing = NowMs() - start;
            EXPECT_TRUE(quit) << "the dialog's loop would go on";
            EXPECT_EQ(code, 0u);
            EXPECT_LT(closing, 1000.0);
            EXPECT_FALSE(IsWindow(dialog));
            EXPECT_TRUE(SystemInfoReadRunning()) << "the close waited for the read";
            OpenStandInGate();
            ASSERT_TRUE(WaitForReadToEnd(20000));
            EXPECT_FALSE(RecordQueued()) << "a record was posted after the window had gone";
        } else {
            OpenStandInGate();
            ASSERT_TRUE(WaitForReadToEnd(20000));
            EXPECT_TRUE(UiState.systemInfoLoaded);
            EXPECT_EQ(Field(IDC_SYSINFO_VENDOR_ID), L"ABCD");
            EXPECT_EQ(Field(IDC_SYSINFO_OPERATING_SYSTEM), L"Windows 7 Professional Service Pack 1(6.1.7601)");
            EXPECT_NE(Field(IDC_SYSINFO_ADAPTER_TITLE), L"VGA NAME");
            EXPECT_NE(Field(IDC_SYSINFO_PROCESSOR), kPlaceholder);
        }
        EXPECT_EQ(StandInWmi.alive, 0) << "the read kept a reference";
    }
    EndStandIns();
}

// Any program may post the read's message number, with any lParam: null, small integers, a record
// the read never made.
SystemInfoRecord* const kForged = new SystemInfoRecord{true, {{IDC_SYSINFO_VENDOR_ID, false, L"FORGED", {}}}};
const LPARAM kNotTheReadsRecords[] = {0, 1, 0x1000, reinterpret_cast<LPARAM>(kForged)};

void PostNotTheReadsRecords() {
    for (const LPARAM junk : kNotTheReadsRecords)
        PostMessageW(UiState.mainDialog, kSystemInfoReadMessage, static_cast<WPARAM>(junk), junk);
}

// None of them is taken: nothing filled, nothing deleted, before a read, while one hangs at its
// connection (whose own record then fills the page) and after the page is filled.
TEST_F(SystemInfoPageTest, OnlyTheRecordTheReadPostedIsTaken) {
    DestroyPanelForTest();
    ASSERT_TRUE(OpenPanelOnStore(SeedDriverKeys));
    WatchDeleteOf(kForged);
    PostNotTheReadsRecords();
    PumpMessages(50);
    ExpectPlaceholders();
    EXPECT_FALSE(UiState.systemInfoLoaded);

    PrepareStandInWmi(ConnectAnswer::Block);
    WmiSource = {CreateStandInLocator, kObjectWaitMs};
    ASSERT_EQ(ConnectWmi(), 1);
    ASSERT_EQ(WaitForSingleObject(StandInWmi.blocked, 10000), WAIT_OBJECT_0);
    PostNotTheReadsRecords();
    PumpMessages(50);
    ExpectPlaceholders();
    OpenStandInGate();
    ASSERT_TRUE(WaitForReadToEnd(20000));
    EXPECT_TRUE(UiState.systemInfoLoaded);
    EXPECT_EQ(Field(IDC_SYSINFO_VENDOR_ID), L"ABCD");
    EXPECT_EQ(Field(IDC_SYSINFO_OPERATING_SYSTEM), L"Windows 7 Professional Service Pack 1(6.1.7601)");

    PostNotTheReadsRecords();
    PumpMessages(50);
    EXPECT_EQ(Field(IDC_SYSINFO_VENDOR_ID), L"ABCD");
    EXPECT_FALSE(WatchedObjectDeleted()) << "a record the read never made was deleted";
    EXPECT_EQ(StandInWmi.alive, 0);
}

// The window goes after the read has posted its record but before the record was dispatched, with
// messages of the same number that the read did not post queued beside it: only the read's record
// goes with the window.
TEST_F(SystemInfoPageTest, ARecordStillQueuedWhenTheWindowGoesIsTakenWithIt) {
    PrepareStandInWmi(ConnectAnswer::Wine);
    WmiSource = {CreateStandInLocator, kObjectWaitMs};
    ASSERT_EQ(ConnectWmi(), 1);
    const DWORD start = GetTickCount();
    while (SystemInfoReadRunning() && GetTickCount() - start < 20000) Sleep(10);
    ASSERT_FALSE(SystemInfoReadRunning());
    MSG queued;
    ASSERT_TRUE(PeekMessageW(&queued, UiState.mainDialog, kSystemInfoReadMessage, kSystemInfoReadMessage, PM_NOREMOVE));
    // Wine drops the messages posted to a window once it is destroyed: a record still queued
    // then would be lost without a trace, so its deletion is counted.
    PostNotTheReadsRecords();
    WatchDeleteOf(kForged);
    WatchSizedDeletes(sizeof(SystemInfoRecord));
    DestroyWindow(UiState.mainDialog);
    EXPECT_GE(StopWatchingSizedDeletes(), 1) << "the window went without deleting its record";
    EXPECT_FALSE(WatchedObjectDeleted()) << "the window deleted a record the read never made";
    EXPECT_FALSE(RecordQueued()) << "the record outlived the window";
    EXPECT_EQ(StandInWmi.alive, 0);
}

TEST(DirectXVersion, WinesDxDiagGives9_0c) {
    SuspendMachineRedirection();
    DWORD major = 0, minor = 0;
    wchar_t letter = L' ';
    const HRESULT result = QueryDxDiagVersion(&major, &minor, &letter);
    wchar_t text[16];
    DirectXVersionText(text, 16);
    ResumeMachineRedirection();
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(major, 9u);
    EXPECT_EQ(minor, 0u);
    EXPECT_STREQ(text, L"9.0c");
}

TEST(DirectXVersion, FilesOfTheSystemDirectory) {
    FileVersion version{};
    wchar_t kernel32[MAX_PATH];
    GetSystemDirectoryW(kernel32, MAX_PATH);
    lstrcatW(kernel32, L"\\kernel32.dll");
    EXPECT_EQ(ReadFileVersion(kernel32, &version), S_OK);
    EXPECT_NE(version.ms, 0u);
    EXPECT_EQ(ReadFileVersion(L"C:\\no\\such\\file.dll", &version), E_FAIL);
    EXPECT_EQ(ReadFileVersion(nullptr, &version), E_INVALIDARG);
    EXPECT_EQ(ReadFileVersion(kernel32, nullptr), E_INVALIDARG);
    DWORD major = 7, minor = 7;
    wchar_t letter = L'x';
    ProbeDirectXFiles(&major, &minor, &letter);
    EXPECT_EQ(major, 9u) << "Wine ships d3d9.dll";
    EXPECT_EQ(minor, 0u);
    EXPECT_EQ(letter, L' ');
    wchar_t small[3];
    DirectXVersionText(small, 3);
    EXPECT_STREQ(small, L"9.");
}

}  // namespace
