// Loading a library by its full path in the system directory, and taking its entry points by name.
// A full path is never searched for, so nothing beside the exe or in the current directory can
// stand in for the library.
#pragma once

#include <windows.h>

// The library fileName (such as L"psapi.dll") from the system directory, or null when it is not
// there or the path would not fit. Never freed by the panel.
HMODULE LoadSystemLibrary(const wchar_t* fileName);

// An entry point of module as the function type the caller gives it; null when it is missing.
template <typename Fn>
Fn ResolveEntryPoint(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
