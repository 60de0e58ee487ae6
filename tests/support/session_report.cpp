/*
 * Builds one text from what the session holds at the moment of the call: processes, top-level
 * windows, whether the desktop window answers, and thread stacks. The first two parts append to a
 * shared string, the window callback getting it through its LPARAM. The stacks come last, from
 * winedbg's output as captured by OutputOf, which is filtered line by line and shortened frame by
 * frame. A part that cannot be had does not stop the others.
 */
#include "tests/support/session_report.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <sstream>

#include "tests/support/panel_process.h"

namespace {

std::string Narrow(const wchar_t* text) {
    char narrow[512];
    // Given -1, the length returned counts the terminating null, so "ab" gives 3 and a string of
    // 2. Text that does not fit the buffer gives 0 and thus an empty string.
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
    // Process32FirstW fails unless the size is set beforehand.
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

// Returns TRUE for skipped windows as well, since FALSE would end the enumeration.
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

// Wine's own services, whose threads only wait for work.
bool WineService(const std::string& header) {
    // The names are looked for anywhere in the thread header, with case respected.
    for (const char* name : {"services.exe", "winedevice.exe", "plugplay.exe", "svchost.exe", "rpcss.exe", "start.exe",
                             "winedbg.exe", "conhost.exe"})
        if (header.find(name) != std::string::npos) return true;
    return false;
}

// One frame of winedbg's backtrace as "function+offset module", or "module+offset" where the
// debugger has no name; its arguments and addresses left out.
std::string Frame(const std::string& line) {
    std::istringstream words(line);
    std::string number, address;
    // The first word is the frame's number, "=>0" for the marked one, and the second its address;
    // both are dropped.
    words >> number >> address;
    std::string rest;
    std::getline(words, rest);
    rest.erase(0, rest.find_first_not_of(' '));
    if (rest.compare(0, 3, "in ") == 0) {
        const size_t offset = rest.find("(+");
        const size_t end = rest.find(')', offset);
        if (offset == std::string::npos || end == std::string::npos) return rest;
        // From "in ntdll (+0x1234) (...)" offset is 9, so the five characters from 3 on give
        // "ntdll" and the text inside the brackets "+0x1234": together "ntdll+0x1234".
        return rest.substr(3, offset - 4) + rest.substr(offset + 1, end - offset - 1);
    }
    const std::string function = rest.substr(0, rest.find('('));
    const size_t in = rest.rfind(" in ");
    // The last " in " is taken because arguments may stand before it. "Foo+0x1c(a=1) in user32
    // (...)" becomes "Foo+0x1c user32"; with no space after the module, the rest of the line is
    // taken.
    const std::string module = in == std::string::npos ? "" : rest.substr(in + 4, rest.find(' ', in + 4) - in - 4);
    return function + " " + module;
}

// Every thread's stack of the processes that matter (not Wine's services), from winedbg run in
// the same session; nothing when it cannot be run or takes longer than a minute.
std::string Backtraces() {
    const std::string output = OutputOf(L"winedbg --command \"bt all\"", 60000);
    std::string condensed;
    std::istringstream lines(output);
    std::string line;
    // Set by each thread header and kept until the next, so a service's frames go with its header,
    // and so does what winedbg prints before the first one.
    bool shown = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.compare(0, 22, "Backtracing for thread") == 0) {
            shown = !WineService(line);
            // Drops the 12 characters of "Backtracing ", leaving "for thread" and what follows.
            if (shown) condensed += "  " + line.substr(12) + "\n";
        } else if (shown && line.find(" 0x") != std::string::npos && line.find("BaseThreadInitThunk") == std::string::npos &&
                   line.find("__wine_pop_frame") == std::string::npos && line.find("RtlUserThreadStart") == std::string::npos &&
                   (line[0] == ' ' || line[0] == '=')) {
            condensed += "    " + Frame(line) + "\n";
        }
    }
    return condensed;
}

}  // namespace

std::string DescribeSession() {
    std::string report = "the session:\n";
    DescribeProcesses(&report);
    EnumWindows(DescribeWindow, reinterpret_cast<LPARAM>(&report));
    DWORD_PTR answer = 0;
    // WM_NULL asks nothing of the window; the call's success shows that its thread still takes
    // messages, so the answer's value is not used.
    const bool answers = SendMessageTimeoutW(GetDesktopWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer) != 0;
    report += answers ? "  the desktop window answers\n" : "  the desktop window does not answer within 2 s\n";
    // Taken last, so that the process list above was made before this call starts winedbg.
    return report + Backtraces();
}
