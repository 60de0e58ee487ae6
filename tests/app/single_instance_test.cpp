// The built quelvane.exe, started from outside: one instance at a time, shown normally whatever
// show command the start asked for, exit code 0 after WM_CLOSE, and a new start possible at once.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/panel_process.h"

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
