// Starting the driver's tray and companion programs as the driver does at logon: as children of
// the desktop's shell, with its user's token rather than the panel's, and with the system folder
// as their directory rather than whatever folder the panel was started from.
#pragma once

#include <windows.h>

struct IShellDispatch2;

// How long a start waits for the desktop's shell: a chain that has not reached and asked it by
// then is given up, and its thread left to end on its own.
constexpr DWORD kCompanionShellBoundMs = 5000;

// Starts program from the companion directory through the desktop's shell, off the window's
// thread, and waits for that thread within the bound while taking the window's messages. Where the
// desktop has no shell, the panel starts it itself, in the system folder, owned by the main
// dialog. The shell's call returns before the program runs: nothing here says it does. While an
// earlier start's chain is still stuck in the shell past its bound, the shell hangs, and a start
// starts nothing. The outcome is not looked at.
void StartCompanion(const wchar_t* program);

// For tests: how the desktop's shell is reached (null: the panel's own chain).
void SetCompanionShellReach(IShellDispatch2* (*reach)());
