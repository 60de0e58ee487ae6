/*
 * Holds one directory in g_directory and builds from it the full paths that programs are started
 * with. InitCompanionDirectory or SetCompanionDirectory has to run first: while g_directory is
 * empty, CompanionPath returns false and StartCompanion starts nothing. A path too long for the
 * buffer counts as a failure and is not started cut short.
 */
#include "companions/companion_directory.h"

#include <shellapi.h>

#include <cwchar>

#include "settings/ui_state.h"

namespace {

wchar_t g_directory[MAX_PATH];

bool RunsUnderWow64() {
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    const auto isWow64 = reinterpret_cast<IsWow64ProcessFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

}  // namespace

void InitCompanionDirectory() {
    g_directory[0] = L'\0';
    if (RunsUnderWow64()) {
        // GetWindowsDirectoryW can name a per-user folder on a Remote Desktop server.
        const UINT length = GetSystemWindowsDirectoryW(g_directory, MAX_PATH);
        // The suffix takes 10 units and its terminator one: a length of 248 still fits (259 <
        // 260), while 249 falls through to the plain system directory.
        if (length > 0 && length + 11 < MAX_PATH) {
            lstrcatW(g_directory, L"\\Sysnative");
            return;
        }
    }
    const UINT length = GetSystemDirectoryW(g_directory, MAX_PATH);
    // A length of MAX_PATH or more is the size needed, not a path written, so the directory is
    // marked unset.
    if (length == 0 || length >= MAX_PATH) g_directory[0] = L'\0';
}

void SetCompanionDirectory(const wchar_t* directory) {
    const size_t length = std::wcslen(directory);
    if (length >= MAX_PATH) return;
    std::wmemcpy(g_directory, directory, length + 1);
}

bool CompanionPath(const wchar_t* program, wchar_t* path, size_t capacity) {
    if (g_directory[0] == L'\0') return false;
    const int written = std::swprintf(path, capacity, L"%ls\\%ls", g_directory, program);
    return written > 0 && static_cast<size_t>(written) < capacity;
}

void StartCompanion(const wchar_t* program) {
    wchar_t path[MAX_PATH + 32];
    if (!CompanionPath(program, path, sizeof path / sizeof path[0])) return;
    ShellExecuteW(UiState.mainDialog, L"", path, nullptr, nullptr, SW_SHOWNORMAL);
}
