// The stand-in driver programs for in-process tests: their log, starting copies under other
// names, and ending every one of them after a case.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

// Points the companion directory at this program's folder (where the stand-ins are built), gives
// the stand-ins a log of this program's own, and resolves the process-listing entry points.
void BeginStandIns();
// Ends every stand-in still running (also copies under other names) and empties the log.
void EndStandIns();

std::vector<std::string> StandInLog();
int LogCount(const std::string& line);
// Waits until the log holds line count times, pumping this thread's messages meanwhile.
bool WaitForLogLine(const std::string& line, DWORD timeoutMs, int count = 1);

// Starts a copy of the stand-in program under fileName (in a scratch folder); false if it could
// not be started.
bool StartStandInCopy(const wchar_t* program, const wchar_t* fileName);
// Starts program from this program's folder, with extra set in its environment (NAME=value, or
// null).
bool StartStandIn(const wchar_t* program, const wchar_t* extra = nullptr);
// Copies the stand-ins into the directory the real panel starts them from (the system directory,
// Sysnative for an x86 build on 64-bit Windows), and removes them again.
// Without a list, all three; a program left out is absent for the panel.
bool PlaceStandInsForThePanel(std::initializer_list<const wchar_t*> programs = {});
void RemovePlacedStandIns();

// Where the last stand-in of this name logged that it runs: its log line "<program> process <id>
// <directory>", and its parent's id and file name from the process list (while it runs).
struct StartedStandIn {
    bool logged = false;
    std::string directory;
    DWORD parentId = 0;
    std::wstring parentFile;
};
StartedStandIn FindStartedStandIn(const std::string& program);
// In a new prefix Wine's explorer serves the shell's windows some seconds after the first window
// (a user's desktop has long been up when Apply is pressed): true once the chain reaches it, within
// a minute.
bool WaitForTheDesktopShell();

// True while a process with exactly this file name (any case) runs.
bool ProcessRuns(const char* fileName);
int CountProcesses(const char* fileName);
