/*
 * Holds the system folder under two names, one for this process and one for the desktop's shell,
 * and joins program names to them. Until InitCompanionDirectory or SetCompanionDirectory has run,
 * both are empty and both lookups return false. A failed system call also leaves its name empty,
 * so it surfaces at lookup.
 */
#include "companions/companion_directory.h"

#include <cwchar>

namespace {

wchar_t g_directory[MAX_PATH];
wchar_t g_shellDirectory[MAX_PATH];

bool RunsUnderWow64() {
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    const auto isWow64 = reinterpret_cast<IsWow64ProcessFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

bool PathIn(const wchar_t* directory, const wchar_t* program, wchar_t* path, size_t capacity) {
    if (directory[0] == L'\0') return false;
    // A path that does not fit gives a negative count, so a truncated one is never reported as
    // usable.
    const int written = std::swprintf(path, capacity, L"%ls\\%ls", directory, program);
    return written > 0 && static_cast<size_t>(written) < capacity;
}

}  // namespace

void InitCompanionDirectory() {
    g_directory[0] = L'\0';
    // Filled before the WOW64 branch, which returns early.
    const UINT systemLength = GetSystemDirectoryW(g_shellDirectory, MAX_PATH);
    if (systemLength == 0 || systemLength >= MAX_PATH) g_shellDirectory[0] = L'\0';
    if (RunsUnderWow64()) {
        // GetWindowsDirectoryW can name a per-user folder on a Remote Desktop server.
        const UINT length = GetSystemWindowsDirectoryW(g_directory, MAX_PATH);
        // The suffix takes 10 characters and its terminator one: for C:\Windows, 10 + 11 = 21
        // fits.
        if (length > 0 && length + 11 < MAX_PATH) {
            lstrcatW(g_directory, L"\\Sysnative");
            return;
        }
    }
    const UINT length = GetSystemDirectoryW(g_directory, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) g_directory[0] = L'\0';
}

void SetCompanionDirectory(const wchar_t* directory) {
    const size_t length = std::wcslen(directory);
    // Too long a directory leaves both names unchanged.
    if (length >= MAX_PATH) return;
    std::wmemcpy(g_directory, directory, length + 1);
    std::wmemcpy(g_shellDirectory, directory, length + 1);
}

bool CompanionPath(const wchar_t* program, wchar_t* path, size_t capacity) {
    return PathIn(g_directory, program, path, capacity);
}

bool ShellCompanionPath(const wchar_t* program, wchar_t* path, size_t capacity) {
    return PathIn(g_shellDirectory, program, path, capacity);
}
