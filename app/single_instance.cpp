// The running panel is told from a program that merely holds the name by its window: the main
// dialog's class and caption, in a process whose image is this exe; while it starts, by its
// owning the name. Private namespaces would bind the name to this user's rights on Windows, but
// Wine 8 has no boundary descriptors, so nothing of them could be tested here.
#include "app/single_instance.h"

#include <string>
#include <vector>

#include "version.h"

namespace {

constexpr DWORD kLookAgainMs = 25;

// The image as Windows names it for a process, so that both sides of a comparison take the same
// form. Empty when the process cannot be asked.
std::wstring ImageOf(HANDLE process) {
    std::vector<wchar_t> path(MAX_PATH);
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD length = static_cast<DWORD>(path.size());
        if (QueryFullProcessImageNameW(process, 0, path.data(), &length)) return std::wstring(path.data(), length);
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        path.resize(path.size() * 4);
    }
    return std::wstring();
}

std::wstring ImageOfProcess(DWORD processId) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return std::wstring();
    std::wstring image = ImageOf(process);
    CloseHandle(process);
    return image;
}

struct PanelSearch {
    std::wstring ownImage;
    bool found;
};

// A window that is not yet shown counts: the first instance's dialog exists, with its caption,
// while its settings load. A process that cannot be asked for its image does not count.
BOOL CALLBACK FindRunningPanel(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<PanelSearch*>(lParam);
    wchar_t text[64];
    if (!GetClassNameW(window, text, 64) || lstrcmpW(text, L"#32770") != 0) return TRUE;
    if (!GetWindowTextW(window, text, 64) || lstrcmpW(text, QUELVANE_CAPTION_W) != 0) return TRUE;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == GetCurrentProcessId()) return TRUE;
    const std::wstring image = ImageOfProcess(processId);
    if (image.empty() || CompareStringOrdinal(image.c_str(), static_cast<int>(image.size()), search->ownImage.c_str(),
                                              static_cast<int>(search->ownImage.size()), TRUE) != CSTR_EQUAL)
        return TRUE;
    search->found = true;
    return FALSE;
}

bool RunningPanelWithin(DWORD waitMs) {
    PanelSearch search{ImageOf(GetCurrentProcess()), false};
    if (search.ownImage.empty()) return false;
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        EnumWindows(FindRunningPanel, reinterpret_cast<LPARAM>(&search));
        if (search.found) return true;
        if (GetTickCount64() - start >= waitMs) return false;
        Sleep(kLookAgainMs);
    }
}

}  // namespace

bool AnotherPanelRuns() {
    // Every panel owns the name's mutex from its start to its end, so that a start can tell a
    // name that only exists from one a panel holds. Never released: it goes with the process.
    const HANDLE mutex = CreateMutexA(nullptr, TRUE, "Quelvane");
    const DWORD error = GetLastError();
    // An elevated panel's name refuses a panel without elevation (ERROR_ACCESS_DENIED): it is
    // taken too, but cannot be asked who owns it.
    const bool taken = error == ERROR_ALREADY_EXISTS || (!mutex && error == ERROR_ACCESS_DENIED);
    if (!taken) return false;
    DWORD waitMs = kRunningPanelWaitMs;
    if (mutex) {
        // Nobody owns it (or its owner ended): no panel is starting, so only a window that is
        // already there (a panel that never owned the name) counts. Owned now by this start, so
        // that a start right after this one waits for this one's window.
        const DWORD owner = WaitForSingleObject(mutex, 0);
        if (owner == WAIT_OBJECT_0 || owner == WAIT_ABANDONED) waitMs = 0;
    }
    if (!RunningPanelWithin(waitMs)) return false;
    if (mutex) CloseHandle(mutex);
    return true;
}
