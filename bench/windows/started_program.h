// Starting a dialog program under the same wineserver and waiting until it is ready: its window
// visible (for the panel, with the curve picture set) and its thread answering a sent message.
// Every program measured paints before it enters its message loop, so that is the end of its
// first paint.
#pragma once

#include <windows.h>

#include <string>

#include "resources/core/resource.h"

struct StartedProgram {
    PROCESS_INFORMATION process;
    HWND window;          // null when it never got ready
    double readyAfterMs;  // from CreateProcess
};

inline std::wstring BenchFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring full(path, length);
    return full.substr(0, full.find_last_of(L"\\/") + 1);
}

struct WindowSearch {
    DWORD wanted;  // a control id or a process id
    HWND found;
};

inline BOOL CALLBACK MatchControlId(HWND child, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    if (GetDlgCtrlID(child) != static_cast<int>(search->wanted)) return TRUE;
    search->found = child;
    return FALSE;
}

inline BOOL CALLBACK MatchVisibleOfProcess(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->wanted || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

// The first descendant of window with the id, or null.
inline HWND FindDescendant(HWND window, int id) {
    WindowSearch search{static_cast<DWORD>(id), nullptr};
    EnumChildWindows(window, MatchControlId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline HWND VisibleWindowOf(DWORD processId) {
    WindowSearch search{processId, nullptr};
    EnumWindows(MatchVisibleOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline StartedProgram StartAndWaitReady(const std::wstring& program, bool waitForPicture) {
    StartedProgram started{};
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + program + L"\"";
    LARGE_INTEGER frequency, start, ready;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started.process))
        return started;
    for (int poll = 0; poll < 30000; ++poll) {
        const HWND window = VisibleWindowOf(started.process.dwProcessId);
        const HWND picture = window && waitForPicture ? FindDescendant(window, IDC_COLOR_CURVE_PICTURE) : nullptr;
        if (window && (!waitForPicture || (picture && SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0))) &&
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, nullptr)) {
            QueryPerformanceCounter(&ready);
            started.window = window;
            started.readyAfterMs = 1000.0 * static_cast<double>(ready.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
            break;
        }
        Sleep(1);
    }
    return started;
}

// Asks the program to close and waits for it; ends it if it does not.
inline void CloseProgram(StartedProgram& started) {
    if (!started.process.hProcess) return;
    const HWND window = started.window ? started.window : VisibleWindowOf(started.process.dwProcessId);
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(started.process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(started.process.hProcess, 1);
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
    started = StartedProgram{};
}
