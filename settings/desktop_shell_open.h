// Opening an address or starting a program through the desktop's shell window, on the calling
// thread's COM apartment: the visit-site button and the driver's programs both go this way.
#pragma once

struct IShellDispatch2;

// The desktop's Shell.Application, or null when COM is not initialised on this thread, the shell
// windows' class cannot be made, no desktop window is found or another link of the chain fails.
// Nothing has been asked to open anything yet.
IShellDispatch2* ReachDesktopShell();
// Asks the desktop's process to open file (an address, or a program by its full path as that
// process sees it), in directory when one is given (null: the shell's own), shown as show says;
// whether anything starts is its own affair, and the call returns before it has.
void AskDesktopShell(IShellDispatch2* shell, const wchar_t* file, const wchar_t* directory, int show);
void ReleaseDesktopShell(IShellDispatch2* shell);
