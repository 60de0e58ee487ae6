// Copies live in the temp folder under this process's id, and the log in the temp folder, so that
// test programs (each in a prefix of its own) never share them.
#include "tests/support/standins.h"

#include <objbase.h>
#include <tlhelp32.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "companions/companion_directory.h"
#include "companions/process_entry_points.h"
#include "settings/desktop_shell_open.h"
#include "tests/fixtures/standin_log.h"
#include "tests/support/panel_harness.h"

namespace {

std::wstring g_folder;
std::wstring g_scratch;
std::wstring g_log;
// File names of the copies made under other names, by which EndStandIns recognises them.
std::vector<std::wstring> g_copies;

const wchar_t* const kStandInNames[] = {L"zevad.exe", L"zivezavo.exe", L"dadizoda.exe"};

// Ends without a separator, so callers add their own.
std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring full(path, length);
    return full.substr(0, full.find_last_of(L"\\/"));
}

// Walks one snapshot: a process started after it is not visited, and one visited may already have
// ended. When no snapshot can be had there is no visit at all, so CountProcesses then gives 0.
template <typename Visit>
void ForEachProcess(Visit visit) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) visit(entry);
    CloseHandle(snapshot);
}

// Compares bare file names without regard to case, so a process with such a name matches whatever
// folder it runs from.
bool IsStandIn(const wchar_t* exeFile) {
    for (const wchar_t* name : kStandInNames)
        if (lstrcmpiW(exeFile, name) == 0) return true;
    for (const std::wstring& copy : g_copies)
        if (lstrcmpiW(exeFile, copy.c_str()) == 0) return true;
    return false;
}

// extra is null or one NAME=value pair. It is set in this process's own environment, which the new
// process inherits because CreateProcessW gets no environment block.
bool Start(const std::wstring& path, const wchar_t* extra) {
    if (extra) {
        const std::wstring assignment(extra);
        // Split at the first equals sign: A=b=c sets A to b=c.
        const size_t equals = assignment.find(L'=');
        SetEnvironmentVariableW(assignment.substr(0, equals).c_str(), assignment.substr(equals + 1).c_str());
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + path + L"\"";
    const bool ok = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process) != 0;
    if (extra) {
        const std::wstring assignment(extra);
        SetEnvironmentVariableW(assignment.substr(0, assignment.find(L'=')).c_str(), nullptr);
    }
    if (!ok) return false;
    // Closing the handles leaves the process running; EndStandIns finds it again by name.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace

void BeginStandIns() {
    g_folder = ProgramFolder();
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    g_scratch = std::wstring(temp) + L"quelvane-standins-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(g_scratch.c_str(), nullptr);
    // Where the stand-ins that the desktop's shell starts, with its environment, log too.
    g_log = std::wstring(temp) + kStandInDefaultLog;
    SetEnvironmentVariableW(L"QUELVANE_STANDIN_LOG", g_log.c_str());
    SetCompanionDirectory(g_folder.c_str());
    ResolveProcessEntryPoints();
}

void EndStandIns() {
    for (int round = 0; round < 3; ++round) {
        bool any = false;
        ForEachProcess([&](const PROCESSENTRY32W& entry) {
            if (!IsStandIn(entry.szExeFile)) return;
            // SYNCHRONIZE is needed for the wait below, PROCESS_TERMINATE alone would not allow
            // it.
            const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID);
            if (!process) return;
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
            any = true;
        });
        if (!any) break;
    }
    DeleteFileW(g_log.c_str());
}

// Reads the file anew on each call, so lines added since the last one are seen; a log that does
// not exist yet gives an empty list.
std::vector<std::string> StandInLog() {
    std::vector<std::string> lines;
    std::ifstream file(std::string(g_log.begin(), g_log.end()));
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The whole line must match, not a part of it.
int LogCount(const std::string& line) {
    int count = 0;
    for (const std::string& logged : StandInLog()) count += logged == line;
    return count;
}

// Looks at least once, even with a timeout of 0. The unsigned difference holds when the tick count
// wraps: from 0xFFFFFFF0 to 0x10 is 32 ms. Lines logged before the call count too.
bool WaitForLogLine(const std::string& line, DWORD timeoutMs, int count) {
    const DWORD start = GetTickCount();
    do {
        if (LogCount(line) >= count) return true;
        PumpMessages(20);
    } while (GetTickCount() - start < timeoutMs);
    return false;
}

bool PlaceStandInsForThePanel(std::initializer_list<const wchar_t*> programs) {
    InitCompanionDirectory();
    // Clears all three names first, so that a program left out of the list is absent even if an
    // earlier call placed it.
    RemovePlacedStandIns();
    const std::vector<const wchar_t*> names =
        programs.size() ? std::vector<const wchar_t*>(programs) : std::vector<const wchar_t*>(std::begin(kStandInNames), std::end(kStandInNames));
    for (const wchar_t* name : names) {
        wchar_t target[MAX_PATH + 32];
        // The first failure ends the placing; copies made before it stay until
        // RemovePlacedStandIns.
        if (!CompanionPath(name, target, MAX_PATH + 32) ||
            !CopyFileW((ProgramFolder() + L"\\" + name).c_str(), target, FALSE))
            return false;
    }
    return true;
}

void RemovePlacedStandIns() {
    for (const wchar_t* name : kStandInNames) {
        wchar_t target[MAX_PATH + 32];
        if (CompanionPath(name, target, MAX_PATH + 32)) DeleteFileW(target);
    }
}

bool StartStandInCopy(const wchar_t* program, const wchar_t* fileName) {
    const std::wstring copy = g_scratch + L"\\" + fileName;
    if (!CopyFileW((g_folder + L"\\" + program).c_str(), copy.c_str(), FALSE)) return false;
    // Noted before the start, so that EndStandIns knows the name of any copy that runs.
    g_copies.push_back(fileName);
    return Start(copy, nullptr);
}

bool StartStandIn(const wchar_t* program, const wchar_t* extra) { return Start(g_folder + L"\\" + program, extra); }

int CountProcesses(const char* fileName) {
    const std::string narrow(fileName);
    // Widened character by character, which suits plain ASCII names.
    const std::wstring wide(narrow.begin(), narrow.end());
    int count = 0;
    ForEachProcess([&](const PROCESSENTRY32W& entry) {
        if (lstrcmpiW(entry.szExeFile, wide.c_str()) == 0) ++count;
    });
    return count;
}

bool ProcessRuns(const char* fileName) { return CountProcesses(fileName) > 0; }

StartedStandIn FindStartedStandIn(const std::string& program) {
    StartedStandIn started;
    DWORD processId = 0;
    for (const std::string& line : StandInLog()) {
        if (line.rfind(program + " process ", 0) != 0) continue;
        // The 9 characters skipped after the name are " process ", so the id comes first and the
        // rest of the line, spaces included, is the directory. A later matching line overwrites an
        // earlier one, so the latest start counts.
        std::istringstream words(line.substr(program.size() + 9));
        words >> processId;
        std::getline(words >> std::ws, started.directory);
        started.logged = true;
    }
    ForEachProcess([&](const PROCESSENTRY32W& entry) {
        if (entry.th32ProcessID == processId) started.parentId = entry.th32ParentProcessID;
    });
    ForEachProcess([&](const PROCESSENTRY32W& entry) {
        if (started.parentId && entry.th32ProcessID == started.parentId) started.parentFile = entry.szExeFile;
    });
    return started;
}

bool WaitForTheDesktopShell() {
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool reached = false;
    // 240 tries with 250 ms between them make about 60 s, plus the time the tries themselves take.
    for (int tries = 0; tries < 240 && !reached; ++tries) {
        if (IShellDispatch2* shell = ReachDesktopShell()) {
            ReleaseDesktopShell(shell);
            reached = true;
        } else {
            PumpMessages(250);
        }
    }
    // Balances only a CoInitializeEx that succeeded; if the thread already had another apartment
    // model, the call failed and there is nothing to undo.
    if (SUCCEEDED(apartment)) CoUninitialize();
    return reached;
}
