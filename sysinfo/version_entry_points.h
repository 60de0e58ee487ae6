// The file-version entry points, resolved once at start-up from the system directory's VERSION.DLL.
#pragma once

#include <windows.h>

using GetFileVersionInfoSizeWFn = DWORD(WINAPI*)(LPCWSTR file, LPDWORD handle);
using GetFileVersionInfoWFn = BOOL(WINAPI*)(LPCWSTR file, DWORD handle, DWORD size, LPVOID data);
using VerQueryValueWFn = BOOL(WINAPI*)(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length);

// Each stays null when the library or the export is missing; nothing changes them once resolved.
struct VersionEntryPointsRecord {
    HMODULE version;
    GetFileVersionInfoSizeWFn getFileVersionInfoSizeW;
    GetFileVersionInfoWFn getFileVersionInfoW;
    VerQueryValueWFn verQueryValueW;
};

extern VersionEntryPointsRecord VersionEntryPoints;

// VERSION.DLL is not one of Windows' KnownDLLs: imported, it would be looked for in the exe's own
// folder first, before the search is restricted. Loaded here by its full path in the system
// directory, before the system information read starts; the library is never freed.
void ResolveVersionEntryPoints();
