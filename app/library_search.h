// Where the panel's libraries come from: the DLL search restricted to the system folder first thing
// at start-up, before anything could load a library by its bare name.
#pragma once

#include <windows.h>

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD directoryFlags);

// Kernel32's SetDefaultDllDirectories, or null: Windows 7 has it only with its loader update.
SetDefaultDllDirectoriesFn FindSetDefaultDllDirectories();

// Restricts the search with setDefaultDllDirectories (LOAD_LIBRARY_SEARCH_SYSTEM32) and answers true
// when that is in force. Without it, the current directory is taken out of the search
// (SetDllDirectoryW(L"")) and the libraries that system DLLs are known to load by bare name later
// are loaded now by their full path in the system directory, so that such a load finds them
// already loaded instead of searching the exe's folder; a file missing there is skipped.
bool RestrictLibrarySearch(SetDefaultDllDirectoriesFn setDefaultDllDirectories);
