// Restricting the DLL search at start-up, and what stands in for it on Windows 7 without its loader
// update.
#include "app/library_search.h"

#include "settings/system_library.h"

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

// A file missing from the system directory is just not loaded.
void LoadAheadFromSystemDirectory() {
    for (const wchar_t* name : kLoadedAhead) LoadSystemLibrary(name);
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
