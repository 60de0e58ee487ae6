// Where the driver's companion programs and its tray program are started from. Always a full
// path: a bare program name would let a same-named file in the current directory run with the
// panel's rights.
#pragma once

#include <windows.h>

// The system directory; for the x86 build on 64-bit Windows the real one (Sysnative under the
// system's Windows directory), not the folder that the file system redirection shows a 32-bit
// process.
void InitCompanionDirectory();
// For tests, which start their own stand-ins.
void SetCompanionDirectory(const wchar_t* directory);

// directory\program, false when it does not fit in capacity.
bool CompanionPath(const wchar_t* program, wchar_t* path, size_t capacity);

// Starts program from the companion directory with the shell, owned by the main dialog. The
// outcome is not looked at.
void StartCompanion(const wchar_t* program);
