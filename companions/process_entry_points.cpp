// Resolving Toolhelp from Kernel32 and PSAPI from the system directory at run time.
#include "companions/process_entry_points.h"

// All null until ResolveProcessEntryPoints runs; until then FindProcessByName has no way to list
// processes and returns 0.
ProcessEntryPointsRecord ProcessEntryPoints{};

namespace {

template <typename Fn>
Fn Resolve(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

HMODULE LoadSystemPsapi() {
    static const char kFileName[] = "\\PSAPI.DLL";
    char path[MAX_PATH];
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    // sizeof kFileName is 11 with its terminator, so a directory of up to 249 characters fits
    // MAX_PATH exactly.
    if (length == 0 || length + sizeof kFileName > MAX_PATH) return nullptr;
    lstrcpyA(path + length, kFileName);
    return LoadLibraryA(path);
}

}  // namespace

// Major version 4 gives false and 6 or 10 gives true. On false the PSAPI pointers stay null, which
// leaves FindProcessByName with the Toolhelp snapshot alone.
bool PsapiExpected(DWORD version) { return (version & 0xF) > 4; }

void ResolveProcessEntryPoints() {
    ProcessEntryPointsRecord& entry = ProcessEntryPoints;
    // Kernel32 is already mapped in the process, so its handle is only looked up and needs no
    // FreeLibrary.
    entry.kernel32 = GetModuleHandleA("Kernel32.DLL");
    if (entry.kernel32) {
        entry.createToolhelp32Snapshot = Resolve<CreateToolhelp32SnapshotFn>(entry.kernel32, "CreateToolhelp32Snapshot");
        entry.process32First = Resolve<Process32FirstFn>(entry.kernel32, "Process32First");
        entry.process32Next = Resolve<Process32NextFn>(entry.kernel32, "Process32Next");
    }
    entry.psapi = PsapiExpected(GetVersion()) ? LoadSystemPsapi() : nullptr;
    if (entry.psapi) {
        entry.getModuleBaseNameW = Resolve<GetModuleBaseNameWFn>(entry.psapi, "GetModuleBaseNameW");
        entry.enumProcesses = Resolve<EnumProcessesFn>(entry.psapi, "EnumProcesses");
    }
}
