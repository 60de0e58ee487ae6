// The system information page under Wine: filled once from the clock, the locale, DxDiag, the
// memory status, the driver's registry keys and Wine's WMI (or a stand-in that stalls).
#include <windows.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/page_host.h"
#include "resources/core/resource.h"
#include "settings/store_registry.h"
#include "settings/ui_state.h"
#include "sysinfo/directx_version.h"
#include "sysinfo/system_info_page.h"
#include "tests/support/panel_harness.h"
#include "tests/support/scratch_registry.h"
#include "tests/support/store_seed.h"
#include "tests/sysinfo/stalling_wmi.h"

namespace {

const std::wstring kPlaceholder = L"______";

class SystemInfoPageTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenPanelForTest()); }
    void TearDown() override { DestroyPanelForTest(); }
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
    EXPECT_EQ(Field(IDC_SYSINFO_REPORT_TIME), time);
    EXPECT_EQ(Field(IDC_SYSINFO_VENDOR_ID), L"marked");
}

TEST_F(SystemInfoPageTest, MissingDriverValuesAndKeys) {
    SeedKey(StoreValue::VbiosVersion);
    SeedText(StoreValue::AdapterDevicePath, L"ROOT\\NOTHING_HERE");
    EXPECT_EQ(ConnectWmi(), 1);
    EXPECT_EQ(Field(IDC_SYSINFO_VIDEO_BIOS), L"0.0");
    EXPECT_EQ(Field(IDC_SYSINFO_GRAPHICS_MODE), L"0 by 0");
    EXPECT_EQ(Field(IDC_SYSINFO_VENDOR_ID), kPlaceholder);
    EXPECT_EQ(Field(IDC_SYSINFO_DEVICE_REVISION), kPlaceholder);
}

TEST_F(SystemInfoPageTest, AbsentKeysAndAnOverlongDevicePathLeaveThePlaceholders) {
    SeedText(StoreValue::AdapterDevicePath, L"PCI\\VEN_ABCD&DEV_12EF&REV_07" + std::wstring(600, L'x'));
    EXPECT_EQ(ConnectWmi(), 1);
    for (int id : {IDC_SYSINFO_VIDEO_BIOS, IDC_SYSINFO_GRAPHICS_MODE, IDC_SYSINFO_VENDOR_ID, IDC_SYSINFO_DEVICE_ID,
                   IDC_SYSINFO_DEVICE_REVISION})
        EXPECT_EQ(Field(id), kPlaceholder) << id;
}

TEST_F(SystemInfoPageTest, APathThatFillsTheBufferExactlyIsCutInsideIt) {
    const std::wstring prefix = L"PCI\\VEN_ABCD&DEV_12EF&REV_";
    const std::wstring path = prefix + std::wstring(512 - prefix.size(), L'7');
    SeedText(StoreValue::AdapterDevicePath, path);
    EXPECT_EQ(ConnectWmi(), 1);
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
    EXPECT_EQ(ConnectWmi(), 1);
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
    IWbemServices* wine = ConnectToWineWmi();
    ASSERT_NE(wine, nullptr);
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
        StallingWmi wmi(wine, c.answers);
        FillSystemInfo(&wmi, shortWait);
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
        EXPECT_EQ(wmi.waits, std::vector<LONG>(enumerations, shortWait));
    }
    wine->Release();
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
