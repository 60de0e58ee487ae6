// Where the driver's companion programs and its tray program are started from. Always a full
// path: a bare program name would let a same-named file in the current directory run with the
// panel's rights. Two names of one folder: the desktop's shell runs 64-bit on 64-bit Windows and
// sees System32 as it is, while the x86 panel itself sees it only as Sysnative.
#pragma once

#include <windows.h>

// The system directory; for the x86 build on 64-bit Windows the real one (Sysnative under the
// system's Windows directory), not the folder that the file system redirection shows a 32-bit
// process. The shell's name for it is the system directory as GetSystemDirectoryW names it.
void InitCompanionDirectory();
// For tests, which start their own stand-ins: both names become directory.
void SetCompanionDirectory(const wchar_t* directory);

// directory\program as this process sees it, false when it does not fit in capacity.
bool CompanionPath(const wchar_t* program, wchar_t* path, size_t capacity);
// The same program as the desktop's shell sees it.
bool ShellCompanionPath(const wchar_t* program, wchar_t* path, size_t capacity);
