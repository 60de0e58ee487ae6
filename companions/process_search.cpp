// Two ways to list processes: a Toolhelp snapshot, or PSAPI's id list with each process's module
// name. Both treat every listed process, so every match is terminated, not just the first.
#include "companions/process_search.h"

#include <windows.h>
#include <tlhelp32.h>

#include "companions/companion_start.h"
#include "companions/core/module_name.h"
#include "companions/process_entry_points.h"
#include "text/find_substring.h"

namespace {

// The most ids ModuleNameWalk takes from one listing.
constexpr DWORD kMaxProcessIds = 1000;
constexpr DWORD kModuleNameUnits = 256;

// The companions are per-session programs: another user's instance is not ours to end.
bool InOwnSession(DWORD processId) {
    // If either session cannot be determined the answer is false, so a process in doubt is left
    // alone.
    DWORD own = 0;
    DWORD theirs = 0;
    return ProcessIdToSessionId(GetCurrentProcessId(), &own) && ProcessIdToSessionId(processId, &theirs) &&
           own == theirs;
}

// The cheap name test comes first, so only matching processes cost a session query and an open.
// True means that the process could be opened with these rights, also when terminate is false and
// nothing is ended.
bool TreatCandidate(DWORD processId, const char* candidateName, const char* name, bool terminate) {
    if (!candidateName[0] || !FindSubstring(candidateName, name, kIgnoreCase | kDoubleByteAware)) return false;
    if (processId == GetCurrentProcessId() || !InOwnSession(processId)) return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | PROCESS_TERMINATE, FALSE, processId);
    if (!process) return false;
    if (terminate) TerminateProcess(process, 0);
    CloseHandle(process);
    return true;
}

// Takes over the snapshot handle and closes it when the walk is done.
int SnapshotWalk(HANDLE snapshot, const char* name, bool terminate) {
    const ProcessEntryPointsRecord& entry = ProcessEntryPoints;
    tagPROCESSENTRY32 record{};  // the narrow record, whatever UNICODE maps PROCESSENTRY32 to
    // Process32First fails unless dwSize holds the record's size beforehand.
    record.dwSize = sizeof record;
    int found = 0;
    if (entry.process32First(snapshot, &record)) {
        do {
            record.szExeFile[MAX_PATH - 1] = '\0';
            if (TreatCandidate(record.th32ProcessID, record.szExeFile, name, terminate)) found = 1;
        } while (entry.process32Next(snapshot, &record));
    }
    CloseHandle(snapshot);
    return found;
}

int ModuleNameWalk(const char* name, bool terminate) {
    const ProcessEntryPointsRecord& entry = ProcessEntryPoints;
    DWORD ids[kMaxProcessIds];
    DWORD bytes = 0;
    if (!entry.enumProcesses(ids, sizeof ids, &bytes)) return 0;
    // bytes is what EnumProcesses filled in: 400 bytes are 100 ids. The cap keeps the loop inside
    // the array.
    const DWORD count = bytes / sizeof(DWORD) < kMaxProcessIds ? bytes / sizeof(DWORD) : kMaxProcessIds;
    int found = 0;
    for (DWORD i = 0; i < count; ++i) {
        // This handle only serves to read the name; TreatCandidate opens its own with the
        // terminate right.
        const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ids[i]);
        if (!process) continue;
        wchar_t wide[kModuleNameUnits] = {};
        // An empty name is turned away by TreatCandidate, so a process whose name cannot be read
        // is skipped.
        if (!entry.getModuleBaseNameW(process, nullptr, wide, kModuleNameUnits)) wide[0] = L'\0';
        wide[kModuleNameUnits - 1] = L'\0';
        // 256 units are 512 bytes, and NarrowModuleName may write all of them plus a terminator,
        // hence 513.
        char narrow[sizeof wide + 1];
        NarrowModuleName(reinterpret_cast<const uint8_t*>(wide), sizeof wide, narrow);
        if (TreatCandidate(ids[i], narrow, name, terminate)) found = 1;
        CloseHandle(process);
    }
    return found;
}

// The new instance is started whether or not an old one was found, and after the old ones were
// told to end.
void Restart(const char* name, const wchar_t* program) {
    FindProcessByName(name, true);
    StartCompanion(program);
}

}  // namespace

int FindProcessByName(const char* name, bool terminate) {
    const ProcessEntryPointsRecord& entry = ProcessEntryPoints;
    if (entry.createToolhelp32Snapshot && entry.process32First && entry.process32Next) {
        const HANDLE snapshot = entry.createToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        // A snapshot that was taken settles the answer, even if it finds nothing; PSAPI is used
        // only when Toolhelp is missing or the snapshot fails.
        if (snapshot != INVALID_HANDLE_VALUE) return SnapshotWalk(snapshot, name, terminate);
    }
    if (entry.enumProcesses && entry.getModuleBaseNameW) return ModuleNameWalk(name, terminate);
    return 0;
}

void RestartHotKeyProcess() { Restart("zevad.exe", L"zevad.exe"); }

void RestartPersistenceProcess() { Restart("zivezavo.exe", L"zivezavo.exe"); }
