// Messages whose lParam is a pointer reach the panel's handlers only when sent on the window's
// own thread: posted ones, pointing at memory that is valid here so that only the filter can stop
// them, change nothing; a WM_NOTIFY sent from another thread changes nothing; the same messages
// sent on the window's thread are handled, so the checks below can see a handler run.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include "app/dpi_rescale.h"
#include "app/page_host.h"
#include "resources/core/resource.h"
#include "settings/ui_state.h"
#include "tests/support/panel_harness.h"

namespace {

NMHDR g_tabChange;
RECT g_suggested;
SIZE g_scaledSize;
RECT g_windowBefore;
UINT g_dpiBefore;

// The tab's own change of page: the tab shows the hotkey tab as selected (set without a
// notification), and only TCN_SELCHANGE shows its page.
void PrepareTabChange() {
    SendMessageW(UiState.pageTab, TCM_SETCURSEL, kHotKeyPage, 0);
    g_tabChange = NMHDR{UiState.pageTab, IDC_MAIN_PAGE_TAB, static_cast<UINT>(TCN_SELCHANGE)};
}
bool TabChangeActed() { return HasVisibleStyle(UiState.pages[kHotKeyPage]); }

void PrepareScaleChange() {
    GetWindowRect(UiState.mainDialog, &g_windowBefore);
    g_dpiBefore = UiState.windowDpi;
    g_suggested = RECT{g_windowBefore.left, g_windowBefore.top, g_windowBefore.left + 1200, g_windowBefore.top + 900};
}
bool ScaleChangeActed() {
    RECT now;
    GetWindowRect(UiState.mainDialog, &now);
    return UiState.windowDpi != g_dpiBefore || !EqualRect(&now, &g_windowBefore);
}

void PrepareScaledSize() { g_scaledSize = SIZE{1, 1}; }
bool ScaledSizeActed() { return g_scaledSize.cx != 1 || g_scaledSize.cy != 1; }

const struct PointerCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    void (*prepare)();
    bool (*acted)();
} kCases[] = {
    {"WM_NOTIFY", WM_NOTIFY, IDC_MAIN_PAGE_TAB, reinterpret_cast<LPARAM>(&g_tabChange), PrepareTabChange, TabChangeActed},
    {"WM_DPICHANGED", WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&g_suggested), PrepareScaleChange,
     ScaleChangeActed},
    {"WM_GETDPISCALEDSIZE", kGetDpiScaledSizeMessage, 144, reinterpret_cast<LPARAM>(&g_scaledSize), PrepareScaledSize,
     ScaledSizeActed},
};

class PostedPointerFilterTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenPanelForTest()); }
    void TearDown() override { DestroyPanelForTest(); }
};

TEST_F(PostedPointerFilterTest, APostedPointerMessageReachesNoHandlerASentOneDoes) {
    for (const PointerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        ASSERT_FALSE(c.acted());
        ASSERT_TRUE(PostMessageW(UiState.mainDialog, c.message, c.wParam, c.lParam));
        PumpMessages(50);
        EXPECT_FALSE(c.acted()) << "a posted message was read through its pointer";
        SendMessageW(UiState.mainDialog, c.message, c.wParam, c.lParam);
        PumpMessages(20);
        EXPECT_TRUE(c.acted()) << "the handler did not run for the sent message";
        DestroyPanelForTest();
        ASSERT_TRUE(OpenPanelForTest());
    }
}

const wchar_t* const kBoxCaption = L"posted pointers in a message box's loop";

VOID CALLBACK CloseTheBox(HWND, UINT, UINT_PTR, DWORD) {
    if (const HWND box = FindWindowW(nullptr, kBoxCaption)) PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// A commit's report waits in a message box, whose own loop takes what is posted meanwhile: the
// filter is the thread's, not the main loop's.
TEST_F(PostedPointerFilterTest, AMessageBoxsLoopTakesNoPostedPointerMessageEither) {
    for (const PointerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        ASSERT_TRUE(PostMessageW(UiState.mainDialog, c.message, c.wParam, c.lParam));
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, CloseTheBox);
        ASSERT_NE(timer, 0u);
        MessageBoxW(nullptr, L"closed by a timer", kBoxCaption, MB_OK);
        KillTimer(nullptr, timer);
        MSG left;
        EXPECT_FALSE(PeekMessageW(&left, UiState.mainDialog, c.message, c.message, PM_NOREMOVE))
            << "the box's loop never took the posted message";
        EXPECT_FALSE(c.acted()) << "a posted message was read through its pointer";
        DestroyPanelForTest();
        ASSERT_TRUE(OpenPanelForTest());
    }
}

struct CrossThreadSend {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

DWORD WINAPI SendFromThisThread(void* parameter) {
    const auto* send = static_cast<const CrossThreadSend*>(parameter);
    SendMessageW(UiState.mainDialog, send->message, send->wParam, send->lParam);
    return 0;
}

// The window's thread handles what another thread sends while it takes messages.
void SendFromAnotherThread(const PointerCase& c) {
    CrossThreadSend send{c.message, c.wParam, c.lParam};
    const HANDLE thread = CreateThread(nullptr, 0, SendFromThisThread, &send, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) PumpMessages(0);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "the send never returned";
    CloseHandle(thread);
}

// A notification comes from the window's own controls, on its thread; the scale change is the
// system's, from whichever thread it sends it.
TEST_F(PostedPointerFilterTest, ANotifySentFromAnotherThreadIsIgnoredTheScaleChangeIsNot) {
    for (const PointerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        ASSERT_FALSE(c.acted());
        SendFromAnotherThread(c);
        PumpMessages(20);
        EXPECT_EQ(c.acted(), c.message != WM_NOTIFY);
        DestroyPanelForTest();
        ASSERT_TRUE(OpenPanelForTest());
    }
}

}  // namespace
