// The hotkey page's handlers driven by real notifications.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/control_refresh.h"
#include "companions/core/hotkey_table.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/panel_harness.h"

namespace {

class HotKeyPageTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenPanelForTest());
        // Cleared once the panel is open, so that a true seen later comes from the test's own
        // action.
        UiState.hotkeysChanged = false;
    }
    void TearDown() override { DestroyPanelForTest(); }
};

std::wstring EditText(int id) {
    // Holds 63 characters and the terminator; a longer text would come back cut.
    wchar_t text[64] = {};
    GetWindowTextW(PageItem(kHotKeyPage, id), text, 64);
    return text;
}

TEST_F(HotKeyPageTest, TheTableRunsInValueOrderWithParallelIds) {
    for (int i = 0; i < kHotKeyCount; ++i) {
        EXPECT_EQ(kHotKeyRows[i].editId, IDC_HOTKEY_PC_MONITOR_EDIT + i);
        EXPECT_EQ(kHotKeyRows[i].labelId, IDC_HOTKEY_PC_MONITOR_LABEL + i);
    }
    // The value names do not follow the row number all the way: row 7 is 3110, not 3108, so a name
    // has to come from the table.
    EXPECT_STREQ(StoreEntryFor(kHotKeyRows[0].value).valueName, "3101");
    EXPECT_STREQ(StoreEntryFor(kHotKeyRows[7].value).valueName, "3110");
    EXPECT_STREQ(kHotKeyRows[5].defaultText, L"<Ctrl><Alt>Left");
}

// EN_SETFOCUS alone is enough: no text changes here, yet the page must set the flag.
TEST_F(HotKeyPageTest, AnyEditNotificationMarksTheTextsChanged) {
    const HWND edit = PageItem(kHotKeyPage, IDC_HOTKEY_ROTATE_90_EDIT);
    SendMessageW(GetParent(edit), WM_COMMAND, MAKEWPARAM(IDC_HOTKEY_ROTATE_90_EDIT, EN_SETFOCUS),
                 reinterpret_cast<LPARAM>(edit));
    EXPECT_TRUE(UiState.hotkeysChanged);
}

TEST_F(HotKeyPageTest, RestoreDefaultsSetsAllEightAlsoWhenDisabled) {
    ClickCheck(PageItem(kHotKeyPage, IDC_HOTKEY_ENABLE_CHECK), false);
    for (const HotKeyRow& row : kHotKeyRows) {
        EXPECT_FALSE(IsWindowEnabled(PageItem(kHotKeyPage, row.editId))) << row.editId;
        EXPECT_FALSE(IsWindowEnabled(PageItem(kHotKeyPage, row.labelId))) << row.labelId;
        // A text that is no row's default, so the defaults found below can only come from the
        // button.
        SetWindowTextW(PageItem(kHotKeyPage, row.editId), L"x");
    }
    // Cleared after the edits are overwritten, so that the flag checked below is the button's
    // doing.
    UiState.hotkeysChanged = false;
    SendMessageW(UiState.pages[kHotKeyPage], WM_COMMAND, MAKEWPARAM(IDC_HOTKEY_RECOVERY_DEFAULT, BN_CLICKED),
                 reinterpret_cast<LPARAM>(PageItem(kHotKeyPage, IDC_HOTKEY_RECOVERY_DEFAULT)));
    for (const HotKeyRow& row : kHotKeyRows) EXPECT_EQ(EditText(row.editId), row.defaultText);
    EXPECT_TRUE(UiState.hotkeysChanged);
    ClickCheck(PageItem(kHotKeyPage, IDC_HOTKEY_ENABLE_CHECK), true);
    for (const HotKeyRow& row : kHotKeyRows) EXPECT_TRUE(IsWindowEnabled(PageItem(kHotKeyPage, row.editId)));
}

// Only picking item 1 sends the list back to the stored mode: stored 2, picked 1 shows 2, while
// picks of 0 and 3 stay. A stored 9 matches no item and leaves nothing selected (-1). No pick
// writes to DisplayDeviceMode.
TEST_F(HotKeyPageTest, DisplayModeGuardReturnsToTheStoredModeFromTheBlankItem) {
    const HWND list = PageItem(kHotKeyPage, IDC_HOTKEY_DISPLAY_MODE_LIST);
    const struct {
        int32_t stored;
        long picked;
        long shown;
    } cases[] = {{2, 1, 2}, {2, 0, 0}, {1, 1, 1}, {9, 1, -1}, {0, 3, 3}};
    for (const auto& c : cases) {
        DriverSettings.DisplayDeviceMode = c.stored;
        PickItem(list, c.picked);
        EXPECT_EQ(SelectionOf(list), c.shown) << c.stored << " " << c.picked;
        EXPECT_EQ(DriverSettings.DisplayDeviceMode, c.stored);
    }
    // A pick of 0 differs from the stored 2 and is left standing, but only until the controls are
    // refreshed from the settings.
    DriverSettings.DisplayDeviceMode = 2;
    PickItem(list, 0);
    RefreshControls();
    EXPECT_EQ(SelectionOf(list), 2) << "the next refresh shows the stored mode again";
}

}  // namespace
