// The per-user rows when the panel runs as another user than the desktop's: given that user's
// SID, the load reads them and the commit writes them under HKEY_USERS\<SID> (here a scratch key
// that HKEY_USERS is redirected to), and the panel's own HKEY_CURRENT_USER stays as it was. A hive
// that does not open holds no keys: the load finds them missing, and a commit that must write one
// says why it could not.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/core/commit_report_text.h"
#include "app/desktop_user.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "settings/user_hive.h"
#include "tests/support/control_access.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_harness.h"
#include "tests/support/standins.h"
#include "tests/support/store_seed.h"

namespace {

constexpr wchar_t kDesktopUserSid[] = L"S-1-5-21-1004336348-1177238915-682003330-1001";
constexpr wchar_t kUsersScratch[] = L"QuelvaneTestUsers";

std::wstring Wide(const char* ascii) { return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii)); }

// The key of value's row in the desktop user's hive, made when it is missing.
HKEY DesktopUsersKey(StoreValue value) {
    const std::wstring path = std::wstring(kDesktopUserSid) + L"\\" + Wide(StoreEntryFor(value).keyPath);
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_USERS, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    return key;
}

void SeedInDesktopUsersHive(StoreValue value, DWORD type, const Bytes& data) {
    const HKEY key = DesktopUsersKey(value);
    // Non-zero bytes after the data, or RegSetValueExW would count a terminator into a REG_SZ.
    Bytes padded = data;
    padded.insert(padded.end(), {0xFF, 0xFF});
    RegSetValueExW(key, Wide(StoreEntryFor(value).valueName).c_str(), 0, type, padded.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
}

StoredValue ReadFromDesktopUsersHive(StoreValue value) {
    const HKEY key = DesktopUsersKey(value);
    StoredValue stored{false, REG_NONE, Bytes(4096)};
    DWORD size = static_cast<DWORD>(stored.data.size());
    stored.present = RegQueryValueExW(key, Wide(StoreEntryFor(value).valueName).c_str(), nullptr, &stored.type,
                                      stored.data.data(), &size) == ERROR_SUCCESS;
    stored.data.resize(stored.present ? size : 0);
    RegCloseKey(key);
    return stored;
}

// HKEY_USERS as a scratch key below the panel's own (scratch) HKEY_CURRENT_USER, which every case
// empties before its seed.
void RedirectUsers() {
    HKEY users = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kUsersScratch, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &users, nullptr),
              ERROR_SUCCESS);
    RegOverridePredefKey(HKEY_USERS, users);
    RegCloseKey(users);
}

using UserRows = std::map<StoreValue, StoredValue>;

// Every per-user row, and whether its key exists, as HKEY_CURRENT_USER holds them now.
UserRows OwnUserRows() {
    UserRows rows;
    for (const DriverStoreEntry& entry : kDriverStore)
        if (entry.hive == StoreHive::CurrentUser) {
            rows[entry.id] = ReadStored(entry.id);
            rows[entry.id].type |= KeyExists(entry.id) ? 0x10000u : 0u;
        }
    return rows;
}

UserRows g_ownBefore;

// The demo store in the panel's own hive; in the desktop user's, the profile warning off and a
// hotkey text of that user's, and none of the tray keys.
void SeedBothHives() {
    SeedDemoStore();
    g_ownBefore = OwnUserRows();
    RedirectUsers();
    SeedInDesktopUsersHive(StoreValue::IsWarningEnabled, REG_DWORD, LittleEndian(0));
    SeedInDesktopUsersHive(StoreValue::HotKeyText3101, REG_SZ, TextBytes(L"<Alt>F9"));
    UsePerUserHiveOf(kDesktopUserSid);
}

// The demo store in the panel's own hive, and a desktop user whose hive is not there.
void SeedOwnHiveOnly() {
    SeedDemoStore();
    g_ownBefore = OwnUserRows();
    RedirectUsers();
    UsePerUserHiveOf(kDesktopUserSid);
}

class PerUserHive : public testing::Test {
protected:
    void SetUp() override { BeginStandIns(); }
    void TearDown() override {
        DestroyPanelForTest();
        EndStandIns();
        UsePerUserHiveOf(nullptr);
        RegOverridePredefKey(HKEY_USERS, nullptr);
    }
    static void Apply() {
        const int earlier = LogCount("zivezavo.exe start");
        SendMessageW(UiState.mainDialog, WM_COMMAND, MAKEWPARAM(IDC_MAIN_APPLY, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(UiState.mainDialog, IDC_MAIN_APPLY)));
        ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 10000, earlier + 1));
    }
    static void ExpectOwnHiveUntouched() {
        const UserRows now = OwnUserRows();
        for (const auto& [value, before] : g_ownBefore) {
            const StoredValue& after = now.at(value);
            EXPECT_TRUE(after.present == before.present && after.type == before.type && after.data == before.data)
                << StoreEntryFor(value).valueName << " changed in the panel's own HKEY_CURRENT_USER";
        }
    }
};

TEST_F(PerUserHive, LoadAndCommitGoToTheDesktopUsersHive) {
    ASSERT_TRUE(OpenPanelOnStore(SeedBothHives));
    const HWND warning = PageItem(kHotKeyPage, IDC_HOTKEY_PROFILE_WARNING_CHECK);
    const HWND trayIcon = PageItem(kHotKeyPage, IDC_HOTKEY_TRAY_ICON_CHECK);
    EXPECT_FALSE(IsChecked(warning)) << "the desktop user's value, not the panel's own";
    EXPECT_FALSE(IsChecked(trayIcon)) << "the desktop user has no tray key";
    EXPECT_EQ(TextOf(PageItem(kHotKeyPage, IDC_HOTKEY_PC_MONITOR_EDIT)), "<Alt>F9");

    ClickCheck(warning, true);
    ClickCheck(trayIcon, true);
    Apply();
    EXPECT_EQ(ReadFromDesktopUsersHive(StoreValue::IsWarningEnabled).data, LittleEndian(1));
    const StoredValue tray = ReadFromDesktopUsersHive(StoreValue::ShowTrayIcon);
    EXPECT_EQ(tray.type, static_cast<DWORD>(REG_DWORD)) << "the desktop user's tray key is made";
    EXPECT_EQ(tray.data, LittleEndian(1));
    EXPECT_EQ(ReadFromDesktopUsersHive(StoreValue::HotKeyText3101).data, TextBytes(L"<Alt>F9"));
    ExpectOwnHiveUntouched();
    EXPECT_TRUE(ShownReports().empty()) << "everything was stored";
}

TEST_F(PerUserHive, AHiveThatDoesNotOpenHoldsNoKeysAndAWriteToItIsReported) {
    ASSERT_TRUE(OpenPanelOnStore(SeedOwnHiveOnly));
    const HWND warning = PageItem(kHotKeyPage, IDC_HOTKEY_PROFILE_WARNING_CHECK);
    EXPECT_FALSE(IsChecked(warning)) << "missing, not the panel's own value";
    EXPECT_FALSE(IsChecked(PageItem(kHotKeyPage, IDC_HOTKEY_TRAY_ICON_CHECK)));
    EXPECT_EQ(TextOf(PageItem(kHotKeyPage, IDC_HOTKEY_PC_MONITOR_EDIT)), "<Ctrl><Alt>F1") << "the default text";

    ClickCheck(warning, true);
    Apply();
    StoreFailuresRecord failures{};
    failures.failed[static_cast<int>(StoreHive::CurrentUser)][static_cast<int>(StoreFailureCause::UserHiveClosed)] = true;
    ASSERT_EQ(ShownReports().size(), 1u);
    EXPECT_TRUE(ShownReports()[0].text == CommitReportText(failures, ModeAnswer::Unreported, UiState.japaneseUi));
    ExpectOwnHiveUntouched();
    HKEY hive = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_USERS, kDesktopUserSid, 0, KEY_READ, &hive), ERROR_SUCCESS) << "no hive is made";
    if (hive) RegCloseKey(hive);
}

// Depends on the machine: under Wine every program runs as the prefix's one user and there is no
// shell window, so the desktop's user is the panel's own and the per-user rows stay in
// HKEY_CURRENT_USER; the session's user, asked by name, is that user too.
TEST(DesktopUser, UnderWineItIsThePanelsOwnUser) {
    const std::wstring panel = PanelUserSid();
    EXPECT_EQ(panel.rfind(L"S-1-5-21-", 0), 0u);
    EXPECT_TRUE(SessionUserSid() == panel);
    EXPECT_TRUE(DesktopUserSid().empty() || DesktopUserSid() == panel);
    ChoosePerUserHive();
    EXPECT_EQ(PerUserRoot(), HKEY_CURRENT_USER);
}

}  // namespace
