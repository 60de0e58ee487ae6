// Messages whose lParam is a pointer reach the panel's handlers only when sent on the window's
// own thread: posted ones, pointing at memory that is valid here so that only the filter can stop
// them, change nothing; sent from another thread they change nothing; the same messages sent on
// the window's thread are handled, so the checks below can see a handler run. A control's own
// messages (WM_USER to WM_APP - 1) posted to it reach it as WM_NULL; the rest pass.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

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

// A notification comes from the window's own controls, and the scale messages from the system,
// on the window's own thread: sent from another thread, none of them is read.
TEST_F(PostedPointerFilterTest, APointerMessageSentFromAnotherThreadIsIgnored) {
    for (const PointerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        ASSERT_FALSE(c.acted());
        SendFromAnotherThread(c);
        PumpMessages(20);
        EXPECT_FALSE(c.acted()) << "read through a pointer sent from another thread";
        DestroyPanelForTest();
        ASSERT_TRUE(OpenPanelForTest());
    }
}

// The system sends a scale change only for a new scale; one for the scale in use moves nothing.
TEST_F(PostedPointerFilterTest, AScaleChangeForTheScaleInUseChangesNothing) {
    PrepareScaleChange();
    SendMessageW(UiState.mainDialog, WM_DPICHANGED, MAKEWPARAM(UiState.windowDpi, UiState.windowDpi),
                 reinterpret_cast<LPARAM>(&g_suggested));
    PumpMessages(20);
    EXPECT_FALSE(ScaleChangeActed());
}

// What a window of the thread received, seen in its window procedure before the control's own.
struct Received {
    HWND window;
    WNDPROC original;
    std::vector<UINT> messages;
};
Received g_received;

LRESULT CALLBACK NoteReceived(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == g_received.window) g_received.messages.push_back(message);
    return CallWindowProcW(g_received.original, window, message, wParam, lParam);
}

// A window of the thread that belongs to no dialog, as COM's and the IME's do.
HWND ThreadWindow() {
    return CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}
// A tooltip made by a trackbar, as one with TBS_TOOLTIPS makes it: a top-level window that the
// trackbar's dialog owns.
HWND TrackbarTooltip() {
    return CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, UiState.dpstSlider, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}
HWND Tab() { return UiState.pageTab; }
HWND Trackbar() { return UiState.dpstSlider; }
HWND HotKeyEdit() { return GetDlgItem(UiState.pages[kHotKeyPage], IDC_HOTKEY_ROTATE_90_EDIT); }
HWND PresetList() { return UiState.presetCombo; }
HWND DpstBox() { return GetDlgItem(UiState.mainDialog, IDC_MAIN_DPST_CHECK); }
HWND MainDialog() { return UiState.mainDialog; }
HWND ColourPage() { return UiState.pages[kColorPage]; }

RECT g_written;
LPARAM Written() { return reinterpret_cast<LPARAM>(&g_written); }

const struct PostedCase {
    const char* name;
    HWND (*target)();
    bool made;  // made for the case, destroyed after it
    UINT message;
    bool reaches;
} kPostedCases[] = {
    {"TCM_GETITEMRECT to the tab", Tab, false, TCM_GETITEMRECT, false},
    {"TBM_GETTHUMBRECT to a trackbar", Trackbar, false, TBM_GETTHUMBRECT, false},
    {"EM_GETCUEBANNER to an edit", HotKeyEdit, false, EM_GETCUEBANNER, false},
    {"CB_GETCUEBANNER to a drop-down list", PresetList, false, CB_GETCUEBANNER, false},
    {"BCM_GETIDEALSIZE to a check box", DpstBox, false, BCM_GETIDEALSIZE, false},
    {"TTM_GETTOOLINFOW to a trackbar's tooltip", TrackbarTooltip, true, TTM_GETTOOLINFOW, false},
    {"WM_APP - 1 to the tab", Tab, false, WM_APP - 1, false},
    {"WM_APP + 1 to the main dialog (the system information read's own)", MainDialog, false, WM_APP + 1, true},
    {"DM_GETDEFID to the main dialog", MainDialog, false, DM_GETDEFID, true},
    {"DM_GETDEFID to a page", ColourPage, false, DM_GETDEFID, true},
    {"WM_USER + 1 to a window of the thread outside the dialogs", ThreadWindow, true, WM_USER + 1, true},
    {"a registered message to the tab", Tab, false, 0, true},
};

// Posted with a pointer to memory that is valid here, so that only the filter keeps it from the
// control; each case checks that the control received the message, or only WM_NULL in its place.
TEST_F(PostedPointerFilterTest, APostedControlMessageReachesNoControlOtherMessagesDo) {
    const UINT registered = RegisterWindowMessageW(L"QuelvanePostedPointerFilterTest");
    ASSERT_NE(registered, 0u);
    for (const PostedCase& c : kPostedCases) {
        SCOPED_TRACE(c.name);
        const HWND target = c.target();
        ASSERT_NE(target, nullptr);
        const UINT message = c.message ? c.message : registered;
        g_received = Received{target, nullptr, {}};
        g_received.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoteReceived)));
        ASSERT_NE(g_received.original, nullptr);
        g_written = RECT{-7, -7, -7, -7};
        ASSERT_TRUE(PostMessageW(target, message, 0, Written()));
        PumpMessages(50);
        SetWindowLongPtrW(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_received.original));
        const auto& got = g_received.messages;
        const bool reached = std::find(got.begin(), got.end(), message) != got.end();
        EXPECT_EQ(reached, c.reaches);
        if (!c.reaches) {
            EXPECT_NE(std::find(got.begin(), got.end(), static_cast<UINT>(WM_NULL)), got.end()) << "taken as WM_NULL";
            EXPECT_EQ(g_written.left, -7) << "written through the posted pointer";
        }
        if (c.made) DestroyWindow(target);
    }
}

}  // namespace
