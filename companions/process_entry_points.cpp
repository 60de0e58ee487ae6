// Resolving Toolhelp from Kernel32 and PSAPI from the system directory at run time.
#include "companions/process_entry_points.h"

#include "settings/system_library.h"

// All null until ResolveProcessEntryPoints runs; until then FindProcessByName has no way to list
// processes and returns 0.
ProcessEntryPointsRecord ProcessEntryPoints{};

// Major version 4 gives false and 6 or 10 gives true. On false the PSAPI pointers stay null, which
// leaves FindProcessByName with the Toolhelp snapshot alone.
bool PsapiExpected(DWORD version) { return (version & 0xF) > 4; }

void ResolveProcessEntryPoints() {
    ProcessEntryPointsRecord& entry = ProcessEntryPoints;
    entry.kernel32 = GetModuleHandleA("Kernel32.DLL");
    if (entry.kernel32) {
        entry.createToolhelp32Snapshot = ResolveEntryPoint<CreateToolhelp32SnapshotFn>(entry.kernel32, "CreateToolhelp32Snapshot");
        entry.process32First = ResolveEntryPoint<Process32FirstFn>(entry.kernel32, "Process32First");
        entry.process32Next = ResolveEntryPoint<Process32NextFn>(entry.kernel32, "Process32Next");
    }
    entry.psapi = PsapiExpected(GetVersion()) ? LoadSystemLibrary(L"PSAPI.DLL") : nullptr;
    if (entry.psapi) {
        entry.getModuleBaseNameW = ResolveEntryPoint<GetModuleBaseNameWFn>(entry.psapi, "GetModuleBaseNameW");
        entry.enumProcesses = ResolveEntryPoint<EnumProcessesFn>(entry.psapi, "EnumProcesses");
    }
}
