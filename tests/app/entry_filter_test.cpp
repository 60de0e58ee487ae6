// Which messages PanelDialogProc handles for which dialog, and the routing results.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include "app/panel_dialog.h"
#include "resources/core/resource.h"
#include "settings/ui_state.h"
#include "tests/support/panel_harness.h"

namespace {

// Calls PanelDialogProc directly and compares its return value, TRUE for a handled message and
// FALSE for one left alone, with what is expected of the main dialog and of the three pages. A
// panel is created and shown before each test, and the handles it leaves in UiState serve as the
// receivers. The second test destroys that panel first and calls the procedure again, to pin down
// the results once mainDialog has been cleared.
class EntryFilterTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CreatePanelForTest(), nullptr);
        ShowPanelForTest(UiState.mainDialog);
    }
    void TearDown() override { DestroyPanelForTest(); }
};

enum Receiver { kMain, kColor, kHotKey, kSystemInfo };

// kMain is 0, so a page's index is its enumerator less one: kHotKey (2) gives pages[1]. Receiver
// must therefore list the pages in the order of UiState.pages.
HWND ReceiverWindow(Receiver receiver) {
    return receiver == kMain ? UiState.mainDialog : UiState.pages[receiver - 1];
}

TEST_F(EntryFilterTest, PagesHandleOnlyTheirControlsCommandsAndSliders) {
    const struct {
        Receiver receiver;
        UINT message;
        WPARAM wParam;
        INT_PTR handled;
    } cases[] = {
        {kColor, WM_INITDIALOG, 0, FALSE},
        {kHotKey, WM_SHOWWINDOW, TRUE, FALSE},
        {kSystemInfo, WM_TIMER, 123, FALSE},
        {kColor, WM_HSCROLL, TB_THUMBTRACK, TRUE},
        {kColor, WM_COMMAND, MAKEWPARAM(IDC_COLOR_DISPLAY_LIST, CBN_SELCHANGE), TRUE},
        {kHotKey, WM_COMMAND, MAKEWPARAM(IDC_HOTKEY_RECOVERY_DEFAULT, BN_CLICKED), TRUE},
        {kHotKey, WM_COMMAND, MAKEWPARAM(IDC_HOTKEY_PC_MONITOR_EDIT, EN_SETFOCUS), TRUE},
        {kHotKey, WM_COMMAND, MAKEWPARAM(IDC_HOTKEY_ROTATE_270_EDIT, EN_CHANGE), TRUE},
        // 1110 is the display list on the colour page but a check box without handler here.
        {kHotKey, WM_COMMAND, MAKEWPARAM(IDC_HOTKEY_BALLOON_CHECK, BN_CLICKED), FALSE},
        {kHotKey, WM_COMMAND, MAKEWPARAM(IDC_HOTKEY_TRAY_ICON_CHECK, BN_CLICKED), FALSE},
        {kMain, WM_COMMAND, MAKEWPARAM(IDC_MAIN_CUSTOM_3D_CHECK, BN_CLICKED), TRUE},
        {kMain, WM_COMMAND, MAKEWPARAM(IDC_MAIN_PROFILE_SAVE, BN_CLICKED), FALSE},
        {kMain, WM_COMMAND, MAKEWPARAM(IDC_MAIN_RESOLUTION_LIST, CBN_SELCHANGE), TRUE},
        {kMain, WM_COMMAND, MAKEWPARAM(IDC_MAIN_RESOLUTION_LIST, CBN_DROPDOWN), FALSE},
        {kMain, WM_APP, 0, FALSE},
    };
    // The cases share one panel and run in order, so whatever a handled command changes is still
    // there for the cases after it. lParam is 0 throughout, which means that no handler is told
    // the control's window.
    for (const auto& c : cases) {
        EXPECT_EQ(PanelDialogProc(ReceiverWindow(c.receiver), c.message, c.wParam, 0), c.handled)
            << "receiver " << c.receiver << " message 0x" << std::hex << c.message << " wParam 0x" << c.wParam;
    }
    // The page's own WM_INITDIALOG did not run the main dialog's set-up again.
    EXPECT_EQ(SendMessageW(UiState.pageTab, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_TRUE(IsWindow(UiState.mainDialog));
}

TEST_F(EntryFilterTest, AfterDestructionOnlyCommandsAndSlidersAreStillHandled) {
    // Taken while the page still exists. By the time of the calls below it names a destroyed
    // window, which works because the procedure is called directly and no message has to be
    // delivered.
    const HWND page = UiState.pages[kColorPage];
    DestroyPanelForTest();
    // UiState.pageTab stays set, mainDialog is null: every dialog now counts as a page.
    ASSERT_EQ(UiState.mainDialog, nullptr);
    EXPECT_EQ(PanelDialogProc(page, WM_DESTROY, 0, 0), FALSE);
    EXPECT_EQ(PanelDialogProc(page, WM_HSCROLL, 0, 0), TRUE);
}

}  // namespace
