// The built quelvane.exe, started from outside: one instance at a time, shown normally even when
// started minimised, exit code 0 after WM_CLOSE, and a new start possible at once.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr DWORD kStartTimeoutMs = 30000;

std::wstring PanelPath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"quelvane.exe";
}

struct Started {
    PROCESS_INFORMATION process{};
    bool ok = false;
};

Started StartPanel(WORD showCommand) {
    Started started;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showCommand;
    std::wstring commandLine = L"\"" + PanelPath() + L"\"";
    started.ok = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                &started.process) != 0;
    return started;
}

struct WindowSearch {
    DWORD processId;
    HWND found;
    int count;
};

BOOL CALLBACK CollectPanelWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[64];
    if (GetWindowTextW(window, title, 64) && lstrcmpW(title, L"Quelvane v0.31") == 0 && IsWindowVisible(window) &&
        (search->processId == 0 || owner == search->processId)) {
        search->found = window;
        ++search->count;
    }
    return TRUE;
}

WindowSearch PanelWindows(DWORD processId) {
    WindowSearch search{processId, nullptr, 0};
    EnumWindows(CollectPanelWindow, reinterpret_cast<LPARAM>(&search));
    return search;
}

HWND WaitForPanelWindow(DWORD processId) {
    for (DWORD waited = 0; waited < kStartTimeoutMs; waited += 50) {
        if (const HWND window = PanelWindows(processId).found) return window;
        Sleep(50);
    }
    return nullptr;
}

DWORD WaitForExit(const PROCESS_INFORMATION& process, DWORD timeoutMs) {
    if (WaitForSingleObject(process.hProcess, timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &code);
    return code;
}

void Release(Started& started) {
    if (!started.ok) return;
    if (WaitForSingleObject(started.process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(started.process.hProcess, 9);
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
    started.ok = false;
}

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

}  // namespace
