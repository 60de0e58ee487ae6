// Where the panel's libraries come from: the DLL search restricted to the system folder first thing
// at start-up, before anything could load a library by its bare name.
#pragma once

#include <windows.h>

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD directoryFlags);

// Kernel32's SetDefaultDllDirectories, or null: Windows 7 has it only with its loader update.
SetDefaultDllDirectoriesFn FindSetDefaultDllDirectories();

// Restricts the search with setDefaultDllDirectories (LOAD_LIBRARY_SEARCH_SYSTEM32); true when that
// is in force.
bool RestrictLibrarySearch(SetDefaultDllDirectoriesFn setDefaultDllDirectories);
