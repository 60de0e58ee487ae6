// Messages of the private ranges with parameters that mean nothing (null, small integers,
// addresses where nothing is mapped), posted to the built panel from this process as any program
// of the desktop, or a mistaken broadcast, can post them: the panel takes none for its own. It
// lives, answers, still fills its system information page, and a close among them ends it with 0.
// The same for the messages the system only ever sends, with a pointer as lParam, posted with
// pointers that point nowhere to the main dialog and to each page; for the controls' own messages
// with pointers in their parameters, posted with junk to every control of every page and to the
// pop-ups the controls own; and for the scale messages sent from this process with pointers into
// its own memory.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "resources/core/resource.h"
#include "tests/support/panel_process.h"

namespace {

// The first 64 KB and the top of the address space are never mapped for a program.
const LPARAM kJunkParameters[] = {0, 1, 2, 0x10, 0x1000, 0xFFFF, static_cast<LPARAM>(~static_cast<uintptr_t>(0xFFF))};

// The dialog manager's own DM_ messages (WM_USER to WM_USER + 2) have no pointer to read; the
// rest of the private ranges carry no meaning the system gives them.
std::vector<UINT> PrivateMessages() {
    std::vector<UINT> messages;
    for (UINT message = WM_USER; message < WM_USER + 16; ++message) messages.push_back(message);
    for (UINT message = WM_APP; message < WM_APP + 16; ++message) messages.push_back(message);
    messages.push_back(0xBFFF);
    return messages;
}

void PostJunk(HWND window) {
    for (const UINT message : PrivateMessages())
        for (const LPARAM junk : kJunkParameters) PostMessageW(window, message, static_cast<WPARAM>(junk), junk);
}

bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result) != 0;
}

bool StillRuns(const Started& panel) { return WaitForSingleObject(panel.process.hProcess, 0) == WAIT_TIMEOUT; }

// WM_GETDPISCALEDSIZE, not declared for the panel's Windows 7 headers.
constexpr UINT kGetDpiScaledSize = 0x02E4;

// Each with the wParam the system gives it, so that only the pointer is wrong: the tab's id (the
// control that notifies), the new scale.
const struct {
    const char* name;
    UINT message;
    WPARAM wParam;
} kPointerMessages[] = {{"WM_NOTIFY", WM_NOTIFY, IDC_MAIN_PAGE_TAB},
                        {"WM_DPICHANGED", WM_DPICHANGED, MAKEWPARAM(144, 144)},
                        {"WM_GETDPISCALEDSIZE", kGetDpiScaledSize, 144}};
const LPARAM kBadPointers[] = {0, 0x10, static_cast<LPARAM>(~static_cast<uintptr_t>(0xFFF))};

void PostBadPointers(HWND window) {
    for (const auto& m : kPointerMessages)
        for (const LPARAM pointer : kBadPointers) PostMessageW(window, m.message, m.wParam, pointer);
}

// The main dialog (0) or the page that holds the control.
const struct {
    const char* name;
    int controlOnPage;
} kTargets[] = {{"the main dialog", 0},
                {"the colour page", IDC_COLOR_CHANNEL_LIST},
                {"the hotkey page", IDC_HOTKEY_ROTATE_90_EDIT},
                {"the system information page", IDC_SYSINFO_REPORT_DATE}};

// Wine's debugger would hold a crashed panel for minutes; without its AeDebug value (in both
// registry views) a crash ends the process at once, with the fault as its exit code.
const wchar_t* const kAeDebugKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug";
const REGSAM kViews[] = {KEY_WOW64_64KEY, KEY_WOW64_32KEY};

struct SavedDebugger {
    bool had = false;
    DWORD type = REG_SZ;
    std::vector<BYTE> data;
};

class PrivateMessages : public testing::Test {
protected:
    void SetUp() override {
        for (int view = 0; view < 2; ++view) {
            HKEY key = nullptr;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kAeDebugKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE | kViews[view],
                              &key) != ERROR_SUCCESS)
                continue;
            SavedDebugger& saved = saved_[view];
            DWORD size = 0;
            if (RegQueryValueExW(key, L"Debugger", nullptr, &saved.type, nullptr, &size) == ERROR_SUCCESS) {
                saved.data.resize(size);
                saved.had = RegQueryValueExW(key, L"Debugger", nullptr, &saved.type, saved.data.data(), &size) ==
                            ERROR_SUCCESS;
                if (saved.had) RegDeleteValueW(key, L"Debugger");
            }
            RegCloseKey(key);
        }
    }
    void TearDown() override {
        for (int view = 0; view < 2; ++view) {
            HKEY key = nullptr;
            if (!saved_[view].had ||
                RegOpenKeyExW(HKEY_LOCAL_MACHINE, kAeDebugKey, 0, KEY_SET_VALUE | kViews[view], &key) != ERROR_SUCCESS)
                continue;
            RegSetValueExW(key, L"Debugger", 0, saved_[view].type, saved_[view].data.data(),
                           static_cast<DWORD>(saved_[view].data.size()));
            RegCloseKey(key);
        }
    }
    SavedDebugger saved_[2];
};

TEST_F(PrivateMessages, JunkIsIgnoredAndTheSystemInformationPageStillFills) {
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr);

    PostJunk(window);
    EXPECT_TRUE(Answers(window));
    EXPECT_TRUE(StillRuns(panel)) << "the panel ended on a message it never posted";
    EXPECT_TRUE(ShowSystemInfoAndWaitForIt(window, 30000)) << "the page was not filled";
    PostJunk(window);
    EXPECT_TRUE(Answers(window));
    EXPECT_TRUE(StillRuns(panel));

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(panel.process, 20000), 0u);
    Release(panel);
}

TEST_F(PrivateMessages, PostedPointerMessagesAreIgnoredByTheMainDialogAndEveryPage) {
    for (const auto& target : kTargets) {
        SCOPED_TRACE(target.name);
        Started panel = StartPanel(SW_SHOWNORMAL);
        ASSERT_TRUE(panel.ok);
        const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
        ASSERT_NE(window, nullptr);
        const HWND posted = target.controlOnPage ? PanelPage(window, target.controlOnPage) : window;
        ASSERT_NE(posted, nullptr);
        RECT before{};
        GetWindowRect(window, &before);

        PostBadPointers(posted);
        EXPECT_TRUE(Answers(window));
        EXPECT_TRUE(StillRuns(panel)) << "the panel ended on a pointer it was posted";
        RECT after{};
        GetWindowRect(window, &after);
        EXPECT_TRUE(EqualRect(&before, &after)) << "a posted scale change was acted on";
        EXPECT_TRUE(ShowSystemInfoAndWaitForIt(window, 30000)) << "the page was not filled";
        PostBadPointers(posted);
        EXPECT_TRUE(Answers(window));
        EXPECT_TRUE(StillRuns(panel));

        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForExit(panel.process, 20000), 0u);
        Release(panel);
    }
}

// The messages of each control kind that take a pointer in wParam or lParam.
const struct {
    const wchar_t* className;
    std::vector<UINT> messages;
} kControlKinds[] = {
    {TRACKBAR_CLASSW, {TBM_GETTHUMBRECT, TBM_GETCHANNELRECT}},
    {WC_TABCONTROLW,
     {TCM_GETITEMA, TCM_GETITEMW, TCM_SETITEMA, TCM_SETITEMW, TCM_INSERTITEMA, TCM_INSERTITEMW, TCM_GETITEMRECT,
      TCM_HITTEST, TCM_ADJUSTRECT}},
    {L"Edit", {EM_SETCUEBANNER, EM_GETCUEBANNER, EM_SHOWBALLOONTIP}},
    {L"ComboBox", {CB_SETCUEBANNER, CB_GETCUEBANNER}},
    {L"Button",
     {BCM_GETIDEALSIZE, BCM_SETIMAGELIST, BCM_GETIMAGELIST, BCM_SETTEXTMARGIN, BCM_GETTEXTMARGIN, BCM_SETNOTE}},
    {TOOLTIPS_CLASSW,
     {TTM_ADDTOOLA, TTM_ADDTOOLW, TTM_DELTOOLA, TTM_DELTOOLW, TTM_NEWTOOLRECTA, TTM_NEWTOOLRECTW, TTM_GETTOOLINFOA,
      TTM_GETTOOLINFOW, TTM_SETTOOLINFOA, TTM_SETTOOLINFOW, TTM_HITTESTA, TTM_HITTESTW, TTM_GETTEXTA, TTM_GETTEXTW,
      TTM_UPDATETIPTEXTA, TTM_UPDATETIPTEXTW, TTM_ENUMTOOLSA, TTM_ENUMTOOLSW, TTM_GETCURRENTTOOLA,
      TTM_GETCURRENTTOOLW}},
};

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// Every control of the main dialog and its pages, and every other top-level window of its
// thread (the pop-ups its controls own) with theirs.
std::vector<HWND> PanelWindowsBut(HWND window) {
    std::vector<HWND> windows;
    EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    std::vector<HWND> topLevel;
    EnumThreadWindows(GetWindowThreadProcessId(window, nullptr), CollectWindow, reinterpret_cast<LPARAM>(&topLevel));
    for (const HWND other : topLevel) {
        if (other == window) continue;
        windows.push_back(other);
        EnumChildWindows(other, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    }
    return windows;
}

TEST_F(PrivateMessages, ControlMessagesPostedWithJunkToEveryControlAreIgnored) {
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr);
    std::map<std::wstring, int> found;
    for (const HWND control : PanelWindowsBut(window)) {
        const std::wstring name = ClassOf(control);
        for (const auto& kind : kControlKinds) {
            if (lstrcmpiW(name.c_str(), kind.className) != 0) continue;
            ++found[kind.className];
            for (const UINT message : kind.messages)
                for (const LPARAM junk : kBadPointers)
                    if (junk) PostMessageW(control, message, static_cast<WPARAM>(junk), junk);
        }
    }
    // The panel's trackbars and tab carry no tooltip style: under Wine it has no tooltip (0
    // found), and the filter's test in the panel's own process posts to a trackbar's.
    for (const auto& kind : kControlKinds)
        std::printf("%ls: %d posted to\n", kind.className, found[kind.className]);
    for (const auto& kind : kControlKinds) {
        if (lstrcmpW(kind.className, TOOLTIPS_CLASSW) != 0) {
            EXPECT_GT(found[kind.className], 0) << kind.className;
        }
    }
    EXPECT_TRUE(WaitUntilTaken(window)) << "the junk was not taken";
    EXPECT_TRUE(StillRuns(panel)) << "the panel ended on a control message it was posted";
    EXPECT_TRUE(Answers(window));
    EXPECT_TRUE(ShowSystemInfoAndWaitForIt(window, 30000)) << "the page was not filled";

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(panel.process, 20000), 0u);
    Release(panel);
}

// Sent from this process, the scale messages' pointers arrive unmarshalled: the rectangle and
// the size are addresses of this process's stack, valid or not in the panel's.
TEST_F(PrivateMessages, ScaleMessagesSentFromAnotherProcessChangeNothing) {
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr);
    RECT before{};
    GetWindowRect(window, &before);
    const HFONT fontBefore = reinterpret_cast<HFONT>(Answer(window, WM_GETFONT));

    SIZE size{1, 1};
    EXPECT_EQ(Answer(window, kGetDpiScaledSize, 144, reinterpret_cast<LPARAM>(&size)), FALSE);
    RECT suggested{0, 0, 116, 27};
    Answer(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_TRUE(Answers(window));
    EXPECT_TRUE(StillRuns(panel));
    RECT after{};
    GetWindowRect(window, &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "moved to " << after.left << "," << after.top << "," << after.right << ","
                                            << after.bottom;
    EXPECT_EQ(reinterpret_cast<HFONT>(Answer(window, WM_GETFONT)), fontBefore) << "rescaled";

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(panel.process, 20000), 0u);
    Release(panel);
}

// Junk still queued when the close destroys the window is met by its clean-up.
TEST_F(PrivateMessages, ACloseAmongJunkEndsThePanelWithZero) {
    const struct {
        const char* name;
        bool junkFirst;
    } cases[] = {{"junk, then the close", true}, {"the close, then junk", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Started panel = StartPanel(SW_SHOWNORMAL);
        ASSERT_TRUE(panel.ok);
        const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
        ASSERT_NE(window, nullptr);
        if (c.junkFirst) PostJunk(window);
        PostMessageW(window, WM_CLOSE, 0, 0);
        if (!c.junkFirst) PostJunk(window);
        EXPECT_EQ(WaitForExit(panel.process, 20000), 0u);
        Release(panel);
    }
}

}  // namespace
