// The built quelvane.exe, started from outside: one instance at a time, shown normally whatever
// show command the start asked for, exit code 0 after WM_CLOSE, and a new start possible at once;
// a name held by another program does not keep the panel from starting.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/panel_process.h"
#include "version.h"

namespace {
TEST(SingleInstance, SecondStartExitsAtOnceAndCloseEndsWithZero) {
    Started first = StartPanel(SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(first.ok);
    const HWND window = WaitForPanelWindow(first.process.dwProcessId);
    ASSERT_NE(window, nullptr) << "the first instance never showed its window";
    EXPECT_FALSE(IsIconic(window)) << "started minimised, the panel must still come up in its normal state";
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));

    Started second = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(WaitForExit(second.process, 10000), 0u);
    EXPECT_EQ(PanelWindows(0).count, 1);
    EXPECT_EQ(PanelWindows(first.process.dwProcessId).found, window);
    Release(second);

    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    EXPECT_EQ(WaitForExit(first.process, 10000), 0u);
    Release(first);

    // The mutex went with the first process: a new start runs as the only instance.
    Started third = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(third.ok);
    const HWND again = WaitForPanelWindow(third.process.dwProcessId);
    EXPECT_NE(again, nullptr);
    if (again) SendMessageTimeoutW(again, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    EXPECT_EQ(WaitForExit(third.process, 10000), 0u);
    Release(third);
}

void ClosePanel(Started& started, HWND window) {
    DWORD_PTR ignored = 0;
    if (window) SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    EXPECT_EQ(WaitForExit(started.process, 10000), 0u);
    Release(started);
}

// Two starts at once: whichever takes the name first shows the one window, the other ends with 0.
void ExpectOneWindowOfTwoStarts(const char* label) {
    Started first = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(first.ok) << label;
    Started second = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(second.ok) << label;
    const HANDLE both[] = {first.process.hProcess, second.process.hProcess};
    const DWORD ended = WaitForMultipleObjects(2, both, FALSE, 10000);
    if (ended != WAIT_OBJECT_0 && ended != WAIT_OBJECT_0 + 1) {
        ADD_FAILURE() << label << ": neither start ended";
        Release(first);
        Release(second);
        return;
    }
    Started& gone = ended == WAIT_OBJECT_0 ? first : second;
    Started& running = ended == WAIT_OBJECT_0 ? second : first;
    EXPECT_EQ(WaitForExit(gone.process, 0), 0u) << label;
    const HWND window = WaitForPanelWindow(running.process.dwProcessId);
    EXPECT_NE(window, nullptr) << label;
    Sleep(500);
    EXPECT_EQ(PanelWindows(0).count, 1) << label;
    Release(gone);
    ClosePanel(running, window);
}

// A second start while the first is still starting: the first holds the name before it has a
// window, and the second looks for that window for a while before it decides.
TEST(SingleInstance, ASecondStartDuringTheFirstOnesStartUpEndsWithZero) {
    ExpectOneWindowOfTwoStarts("no other holder");
}

// Another program of the session holds the name "Quelvane", as a plain CreateMutexA makes it, with
// or without a window that looks like the panel's, or owning it: the panel starts all the same,
// and a second real start still ends with 0 and leaves the one window. Two starts at once give one
// window too, but for a holder that owns the name (both then wait for a window that neither has).
TEST(SingleInstance, ANameHeldByAnotherProgramDoesNotStopThePanel) {
    const struct {
        const char* holder;
        bool owned;
        bool lookAlikeWindow;
    } cases[] = {
        {"a plain mutex", false, false},
        {"a mutex and a window of the panel's class and caption", false, true},
        {"a mutex its holder owns", true, false},
    };
    for (const auto& c : cases) {
        const HANDLE held = CreateMutexA(nullptr, c.owned, "Quelvane");
        ASSERT_NE(held, nullptr) << c.holder;
        ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << c.holder << ": a panel still runs";
        const HWND lookAlike = c.lookAlikeWindow ? CreateWindowExW(0, L"#32770", QUELVANE_CAPTION_W, WS_OVERLAPPED, 0, 0,
                                                                   100, 100, nullptr, nullptr, nullptr, nullptr)
                                                 : nullptr;
        if (c.lookAlikeWindow) {
            ASSERT_NE(lookAlike, nullptr) << c.holder;
        }

        Started panel = StartPanel(SW_SHOWNORMAL);
        ASSERT_TRUE(panel.ok) << c.holder;
        const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
        EXPECT_NE(window, nullptr) << c.holder << ": the panel never showed its window";
        if (window) {
            Started second = StartPanel(SW_SHOWNORMAL);
            ASSERT_TRUE(second.ok) << c.holder;
            EXPECT_EQ(WaitForExit(second.process, 10000), 0u) << c.holder;
            EXPECT_EQ(PanelWindows(0).count, 1) << c.holder;
            Release(second);
        }
        ClosePanel(panel, window);
        if (!c.owned) ExpectOneWindowOfTwoStarts(c.holder);
        if (lookAlike) DestroyWindow(lookAlike);
        if (c.owned) ReleaseMutex(held);
        CloseHandle(held);
    }
}

// What each start command leaves as a user sees it. Wine ignores STARTUPINFO's show command for
// this window, so under Wine these hold even without the second showing; on Windows they need it.
TEST(StartShowCommand, ThePanelComesUpVisibleInItsNormalState) {
    const struct {
        const char* start;
        WORD showCommand;
    } cases[] = {
        {"maximised", SW_SHOWMAXIMIZED},
        {"minimised, active", SW_SHOWMINIMIZED},
        {"hidden", SW_HIDE},
    };
    for (const auto& c : cases) {
        Started started = StartPanel(c.showCommand);
        ASSERT_TRUE(started.ok) << c.start;
        const HWND window = WaitForPanelWindow(started.process.dwProcessId);
        EXPECT_NE(window, nullptr) << c.start << ": the panel never showed its window";
        if (window) {
            EXPECT_FALSE(IsIconic(window)) << c.start;
            EXPECT_FALSE(IsZoomed(window)) << c.start;
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
        }
        EXPECT_EQ(WaitForExit(started.process, 10000), 0u) << c.start;
        Release(started);
    }
}

}  // namespace
