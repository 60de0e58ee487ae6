// Restricting the DLL search at start-up, and what stands in for it on Windows 7 without its loader
// update.
#include "app/library_search.h"

#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif

namespace {

// Loaded on demand by bare name by the system's own DLLs (themes, the desktop window manager, the
// cryptography base, the property system, profiles, device set-up, compatibility, accessibility,
// COM's catalogue) and by the panel's file-version reads. None is one of Windows' KnownDLLs.
const wchar_t* const kLoadedAhead[] = {L"uxtheme.dll", L"dwmapi.dll",   L"cryptbase.dll", L"propsys.dll",
                                       L"userenv.dll", L"setupapi.dll", L"apphelp.dll",   L"oleacc.dll",
                                       L"clbcatq.dll", L"version.dll"};

void LoadAheadFromSystemDirectory() {
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    path[length] = L'\\';
    for (const wchar_t* name : kLoadedAhead) {
        if (length + 1 + static_cast<UINT>(lstrlenW(name)) >= MAX_PATH) continue;
        lstrcpyW(path + length + 1, name);
        // A full path is never searched for: a file missing here is just not loaded. Never freed.
        LoadLibraryW(path);
    }
}

}  // namespace

SetDefaultDllDirectoriesFn FindSetDefaultDllDirectories() {
    return reinterpret_cast<SetDefaultDllDirectoriesFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
}

bool RestrictLibrarySearch(SetDefaultDllDirectoriesFn setDefaultDllDirectories) {
    if (setDefaultDllDirectories && setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) return true;
    SetDllDirectoryW(L"");
    LoadAheadFromSystemDirectory();
    return false;
}
