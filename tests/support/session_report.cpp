#include "tests/support/session_report.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>

namespace {

std::string Narrow(const wchar_t* text) {
    char narrow[512];
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
    return length > 0 ? std::string(narrow, static_cast<size_t>(length - 1)) : std::string();
}

void DescribeProcesses(std::string* report) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        *report += "  no process list, error " + std::to_string(GetLastError()) + "\n";
        return;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        char line[640];
        std::snprintf(line, sizeof line, "  process %5lu (parent %5lu, %3lu threads) %s\n",
                      static_cast<unsigned long>(entry.th32ProcessID), static_cast<unsigned long>(entry.th32ParentProcessID),
                      static_cast<unsigned long>(entry.cntThreads), Narrow(entry.szExeFile).c_str());
        *report += line;
    }
    CloseHandle(snapshot);
}

BOOL CALLBACK DescribeWindow(HWND window, LPARAM lParam) {
    // Hidden windows (list boxes of combo boxes, IME windows) say nothing unless hung.
    const bool visible = IsWindowVisible(window) != FALSE;
    const bool hung = IsHungAppWindow(window) != FALSE;
    if (!visible && !hung) return TRUE;
    auto* report = reinterpret_cast<std::string*>(lParam);
    DWORD processId = 0;
    const DWORD threadId = GetWindowThreadProcessId(window, &processId);
    wchar_t className[128] = {};
    wchar_t title[128] = {};
    GetClassNameW(window, className, 128);
    GetWindowTextW(window, title, 128);
    char line[900];
    std::snprintf(line, sizeof line, "  window %p process %5lu thread %5lu %s%s%s class \"%s\" title \"%s\"\n",
                  static_cast<void*>(window), static_cast<unsigned long>(processId), static_cast<unsigned long>(threadId),
                  visible ? "visible" : "hidden", IsWindowEnabled(window) ? "" : " disabled", hung ? " HUNG" : "", Narrow(className).c_str(), Narrow(title).c_str());
    *report += line;
    return TRUE;
}

}  // namespace

std::string DescribeSession() {
    std::string report = "the session:\n";
    DescribeProcesses(&report);
    EnumWindows(DescribeWindow, reinterpret_cast<LPARAM>(&report));
    DWORD_PTR answer = 0;
    const bool answers = SendMessageTimeoutW(GetDesktopWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer) != 0;
    report += answers ? "  the desktop window answers\n" : "  the desktop window does not answer within 2 s\n";
    return report;
}
