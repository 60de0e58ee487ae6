// The optional process-listing entry points, resolved once after the main dialog is shown.
#pragma once

#include <windows.h>

struct tagPROCESSENTRY32;  // the narrow Toolhelp record, whatever UNICODE says

using CreateToolhelp32SnapshotFn = HANDLE(WINAPI*)(DWORD flags, DWORD processId);
using Process32FirstFn = BOOL(WINAPI*)(HANDLE snapshot, tagPROCESSENTRY32* entry);
using Process32NextFn = BOOL(WINAPI*)(HANDLE snapshot, tagPROCESSENTRY32* entry);
using GetModuleBaseNameWFn = DWORD(WINAPI*)(HANDLE process, HMODULE module, LPWSTR name, DWORD size);
using EnumProcessesFn = BOOL(WINAPI*)(DWORD* ids, DWORD bytes, DWORD* bytesReturned);

// Each stays null when its module or export is missing; nothing changes them once resolved.
struct ProcessEntryPointsRecord {
    HMODULE kernel32;
    CreateToolhelp32SnapshotFn createToolhelp32Snapshot;
    Process32FirstFn process32First;
    Process32NextFn process32Next;
    HMODULE psapi;
    GetModuleBaseNameWFn getModuleBaseNameW;
    EnumProcessesFn enumProcesses;
};

extern ProcessEntryPointsRecord ProcessEntryPoints;

// PSAPI is loaded by its full path in the system directory, never through the DLL search order.
void ResolveProcessEntryPoints();

// True when the low four bits of the major version (GetVersion's low byte) are above 4.
bool PsapiExpected(DWORD version);
