// Opening an address through the desktop's shell window, on the calling thread's COM apartment.
#pragma once

struct IShellDispatch2;

// The desktop's Shell.Application, or null when COM is not initialised on this thread, the shell
// windows' class cannot be made, no desktop window is found or another link of the chain fails.
// Nothing has been asked to open anything yet.
IShellDispatch2* ReachDesktopShell();
// Asks the desktop's process to open the address; whether it starts a browser is its own affair.
void AskDesktopShell(IShellDispatch2* shell, const wchar_t* address);
void ReleaseDesktopShell(IShellDispatch2* shell);
