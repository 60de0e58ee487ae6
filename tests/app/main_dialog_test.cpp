// The main dialog as wWinMain creates it: pages in the tab control, page switching, the one-shot
// preview timer, slider ranges and closing.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

#include "app/language.h"
#include "app/main_dialog.h"
#include "app/main_dialog_start.h"
#include "app/page_host.h"
#include "resources/core/resource.h"
#include "settings/ui_state.h"
#include "tests/support/panel_harness.h"

namespace {

// Checks the main dialog from creation to close: the pages' placement inside the tab control,
// switching between them, the preview timer, the show state, the slider ranges and the end of the
// message loop. The fixture creates the panel without showing it, so tests can look at the state
// before the first showing and call ShowPanelForTest when they need the state after it. Most
// expectations go through the handles in UiState, which creation fills and closing clears at least
// as far as mainDialog.
class MainDialogTest : public testing::Test {
protected:
    void SetUp() override {
        dialog = CreatePanelForTest();
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override { DestroyPanelForTest(); }

    // Counting over all pages, instead of asking about the expected one, also catches an old page
    // that a switch left visible.
    int VisiblePageCount() const {
        int count = 0;
        for (HWND page : UiState.pages) count += HasVisibleStyle(page) ? 1 : 0;
        return count;
    }

    HWND dialog = nullptr;
};

TEST_F(MainDialogTest, PagesAreHiddenChildrenOfTheTabCoveringItsDisplayArea) {
    FinishStartUp(dialog);  // which makes the last page
    ASSERT_EQ(UiState.pageTab, GetDlgItem(dialog, IDC_MAIN_PAGE_TAB));
    EXPECT_EQ(SendMessageW(UiState.pageTab, TCM_GETITEMCOUNT, 0, 0), 3);

    RECT area;
    GetClientRect(UiState.pageTab, &area);
    SendMessageW(UiState.pageTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (HWND page : UiState.pages) {
        ASSERT_TRUE(IsWindow(page));
        EXPECT_EQ(GetAncestor(page, GA_PARENT), UiState.pageTab);
        EXPECT_FALSE(HasVisibleStyle(page));
        RECT placed;
        GetWindowRect(page, &placed);
        MapWindowPoints(HWND_DESKTOP, UiState.pageTab, reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_TRUE(EqualRect(&placed, &area))
            << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
    }
    EXPECT_TRUE(GetWindowLongW(UiState.pageTab, GWL_STYLE) & WS_CLIPSIBLINGS);
}

// The first paint shows the colour page and the load fills the hotkey page; the system
// information page is made once it is done, or first when its tab is chosen before that, with
// the texts of the language in use then.
TEST_F(MainDialogTest, TheSystemInformationPageIsMadeAfterTheFirstPaint) {
    EXPECT_TRUE(IsWindow(UiState.pages[kColorPage]));
    EXPECT_TRUE(IsWindow(UiState.pages[kHotKeyPage]));
    EXPECT_EQ(UiState.pages[kSystemInfoPage], nullptr);
    ShowMainDialog(dialog);
    EXPECT_EQ(UiState.pages[kSystemInfoPage], nullptr) << "made before the first paint";
    PumpMessages(100);
    ASSERT_TRUE(IsWindow(UiState.pages[kSystemInfoPage]));
    EXPECT_FALSE(HasVisibleStyle(UiState.pages[kSystemInfoPage]));
    EXPECT_EQ(VisiblePageCount(), 1);

    dialog = CreatePanelForTest();
    ShowMainDialog(dialog);
    SendMessageW(UiState.pageTab, TCM_SETCURSEL, kSystemInfoPage, 0);
    NMHDR header{UiState.pageTab, IDC_MAIN_PAGE_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(dialog, WM_NOTIFY, IDC_MAIN_PAGE_TAB, reinterpret_cast<LPARAM>(&header));
    ASSERT_TRUE(IsWindow(UiState.pages[kSystemInfoPage]));
    EXPECT_TRUE(HasVisibleStyle(UiState.pages[kSystemInfoPage]));
    EXPECT_EQ(VisiblePageCount(), 1);

    for (const bool japanese : {true, false}) {
        dialog = CreatePanelForTest();
        UiState.japaneseUi = japanese;
        ApplyLanguage(dialog);
        FinishStartUp(dialog);
        wchar_t frame[64] = {};
        GetDlgItemTextW(UiState.pages[kSystemInfoPage], IDC_SYSINFO_FRAME, frame, 64);
        EXPECT_STREQ(frame, japanese ? L"システム情報" : L"System Information");
    }
}

// COMCTL32 is loaded at run time now, not imported: the trackbar and tab classes must still come
// from common controls 6, the assembly the manifest names (its folder in WinSxS), not from the
// system folder's version 5. Under Wine both copies are one file that answers DllGetVersion with
// 5.81, so only the folder tells them apart here; on Windows the two also differ in their version.
TEST_F(MainDialogTest, TheControlsComeFromCommonControls6) {
    for (const HWND control : {UiState.pageTab, UiState.dpstSlider}) {
        // The module that holds the control's window procedure (the class's instance is the dialog's).
        HMODULE module = nullptr;
        ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                       reinterpret_cast<LPCWSTR>(GetWindowLongPtrW(control, GWLP_WNDPROC)), &module));
        wchar_t path[MAX_PATH] = {};
        ASSERT_GT(GetModuleFileNameW(module, path, MAX_PATH), 0u);
        CharLowerW(path);
        const std::wstring file(path);
        EXPECT_NE(file.find(L"\\winsxs\\"), std::wstring::npos) << file;
        EXPECT_NE(file.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0."), std::wstring::npos) << file;
        EXPECT_EQ(file.substr(file.size() - 13), L"\\comctl32.dll") << file;
    }
}

TEST_F(MainDialogTest, ShowingTheDialogShowsTheColourPageAndShowPageOneAtATime) {
    ShowPanelForTest(dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(IsIconic(dialog));
    EXPECT_EQ(VisiblePageCount(), 1);
    EXPECT_TRUE(HasVisibleStyle(UiState.pages[kColorPage]));
    // Showing is what selects the first language: straight after creation the list has no
    // selection, as the set-up test below expects.
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_MAIN_LANGUAGE_LIST, CB_GETCURSEL, 0, 0), 0);

    // The order moves forwards, backwards and across a page, and each step asks for a page other
    // than the visible one, so each has one page to hide and one to show.
    for (int index : {kSystemInfoPage, kHotKeyPage, kColorPage, kSystemInfoPage}) {
        ShowPage(index);
        EXPECT_EQ(VisiblePageCount(), 1) << index;
        EXPECT_TRUE(HasVisibleStyle(UiState.pages[index])) << index;
        EXPECT_EQ(SendMessageW(UiState.pageTab, TCM_GETCURSEL, 0, 0), index);
    }
}

TEST_F(MainDialogTest, TabSelectionChangeShowsThatTabsPage) {
    ShowPanelForTest(dialog);
    // TCM_SETCURSEL changes the tab without sending TCN_SELCHANGE, so the notification a user's
    // click would cause is sent by hand.
    SendMessageW(UiState.pageTab, TCM_SETCURSEL, kHotKeyPage, 0);
    NMHDR header{UiState.pageTab, IDC_MAIN_PAGE_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(dialog, WM_NOTIFY, IDC_MAIN_PAGE_TAB, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(VisiblePageCount(), 1);
    EXPECT_TRUE(HasVisibleStyle(UiState.pages[kHotKeyPage]));

    // A notification from another control changes no page.
    NMHDR other{UiState.dpstSlider, IDC_MAIN_DPST_SLIDER, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(dialog, WM_NOTIFY, IDC_MAIN_DPST_SLIDER, reinterpret_cast<LPARAM>(&other));
    EXPECT_TRUE(HasVisibleStyle(UiState.pages[kHotKeyPage]));
}

// Wine does not apply STARTUPINFO's show command to the first ShowWindow as Windows does, so each
// case makes that first call itself with the command a start could have put there, on a dialog
// fresh from CreateMainDialog, and then runs the second step of ShowMainDialog.
TEST_F(MainDialogTest, SecondShowingUndoesTheStartsShowCommand) {
    // The rectangle of a dialog that has not been shown yet is the reference: whatever the start's
    // command did, each case must end with this size and position.
    RECT normal;
    GetWindowRect(dialog, &normal);
    const struct {
        const char* start;
        int showCommand;
    } cases[] = {
        {"normal", SW_SHOWNORMAL},
        {"minimised", SW_SHOWMINNOACTIVE},
        {"minimised, active", SW_SHOWMINIMIZED},
        {"maximised", SW_SHOWMAXIMIZED},
        {"hidden", SW_HIDE},
    };
    for (const auto& c : cases) {
        // A new dialog for each case, because the show state left by one command would otherwise
        // be the starting point of the next.
        dialog = CreatePanelForTest();
        ASSERT_NE(dialog, nullptr) << c.start;
        ShowWindow(dialog, c.showCommand);
        ShowNormallyAgainIfNeeded(dialog);
        PumpMessages(50);
        EXPECT_TRUE(IsWindowVisible(dialog)) << c.start;
        EXPECT_FALSE(IsIconic(dialog)) << c.start;
        EXPECT_FALSE(IsZoomed(dialog)) << c.start;
        WINDOWPLACEMENT placement{};
        // GetWindowPlacement requires the length to be set before the call.
        placement.length = sizeof placement;
        GetWindowPlacement(dialog, &placement);
        EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL)) << c.start;
        RECT shown;
        GetWindowRect(dialog, &shown);
        EXPECT_TRUE(EqualRect(&shown, &normal)) << c.start << ": " << shown.left << "," << shown.top << ","
                                                << shown.right << "," << shown.bottom;
    }
}

// Counts the preview timer's ticks as the message loop retrieves them.
int g_previewTicks = 0;
// The hook also runs when a message is merely peeked at and left in the queue. Requiring PM_REMOVE
// counts such a tick once, and the window and timer id keep other timers out.
LRESULT CALLBACK CountPreviewTicks(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_TIMER &&
        message->hwnd == UiState.mainDialog && message->wParam == kPreviewTimerId)
        ++g_previewTicks;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(MainDialogTest, PreviewTimerFiresOnceAfterEveryShowing) {
    ShowPanelForTest(dialog);
    // Hidden, nothing paints and no notification cancels the timer: it must tick exactly once.
    // WM_SHOWWINDOW starts it whether the window is shown or hidden.
    const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, CountPreviewTicks, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // Reset directly before the hiding, so that ticks of the first showing do not count.
    g_previewTicks = 0;
    ShowWindow(dialog, SW_HIDE);
    PumpMessages(300);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(g_previewTicks, 1);
    // KillTimer fails when the window has no timer with that id, so FALSE shows that none is left
    // running.
    EXPECT_FALSE(KillTimer(dialog, kPreviewTimerId)) << "the tick should have killed its timer";
}

TEST_F(MainDialogTest, TrackbarRangesAreSetAtCreation) {
    const struct {
        HWND slider;
        int minimum;
        int maximum;
    } cases[] = {
        {UiState.dpstSlider, 0, 5},
        {UiState.colorSliders[kBrightnessSlider], 0, 160},
        {UiState.colorSliders[kContrastSlider], 0, 60},
        {UiState.colorSliders[kGammaSlider], 0, 460},
        {UiState.colorSliders[kSaturationSlider], 0, 200},
        {UiState.colorSliders[kHueSlider], 0, 360},
    };
    EXPECT_EQ(UiState.dpstSlider, GetDlgItem(dialog, IDC_MAIN_DPST_SLIDER));
    EXPECT_EQ(UiState.colorSliders[kHueSlider], GetDlgItem(UiState.pages[kColorPage], IDC_COLOR_HUE_SLIDER));
    EXPECT_EQ(UiState.presetCombo, GetDlgItem(dialog, IDC_MAIN_PRESET_LIST));
    for (const auto& c : cases) {
        ASSERT_NE(c.slider, nullptr);
        EXPECT_EQ(SendMessageW(c.slider, TBM_GETRANGEMIN, 0, 0), c.minimum);
        EXPECT_EQ(SendMessageW(c.slider, TBM_GETRANGEMAX, 0, 0), c.maximum);
    }
}

TEST_F(MainDialogTest, SetupFillsTheLanguageListAndTheCurvePictureSize) {
    const HWND languages = GetDlgItem(dialog, IDC_MAIN_LANGUAGE_LIST);
    ASSERT_EQ(SendMessageW(languages, CB_GETCOUNT, 0, 0), 2);
    wchar_t text[16];
    SendMessageW(languages, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"日本語");
    SendMessageW(languages, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"English");
    EXPECT_EQ(SendMessageW(languages, CB_GETCURSEL, 0, 0), CB_ERR);

    RECT picture;
    GetWindowRect(GetDlgItem(UiState.pages[kColorPage], IDC_COLOR_CURVE_PICTURE), &picture);
    EXPECT_EQ(picture.right - picture.left, 256);
    EXPECT_EQ(picture.bottom - picture.top, 256);
    EXPECT_NE(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0), 0) << "the caption's, for the first paint";
    FinishStartUp(dialog);
    EXPECT_NE(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0), 0) << "the task switcher's, once start-up is done";
    EXPECT_NE(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0), 0);
}

TEST_F(MainDialogTest, CloseDestroysEverythingAndPostsQuitWithZero) {
    ShowPanelForTest(dialog);
    // Copied before the close, so that the checks afterwards do not depend on what closing leaves
    // in UiState.
    const HWND pages[] = {UiState.pages[0], UiState.pages[1], UiState.pages[2]};
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(dialog));
    for (HWND page : pages) EXPECT_FALSE(IsWindow(page));
    EXPECT_EQ(UiState.mainDialog, nullptr);
    // 99 is no expected exit code, so finding 0 shows that the quit message was retrieved and its
    // code passed on.
    WPARAM quitCode = 99;
    EXPECT_TRUE(PumpMessages(0, &quitCode));
    EXPECT_EQ(quitCode, 0u);
}

}  // namespace
