// Starting the built quelvane.exe from another process and finding its window.
#pragma once

#include <windows.h>

#include <string>

struct Started {
    PROCESS_INFORMATION process{};
    bool ok = false;
};

struct WindowSearch {
    DWORD processId;
    HWND found;
    int count;
};

// A program built beside this one (in this program's folder).
std::wstring BuiltProgramPath(const wchar_t* fileName);
// What a program started now writes to its standard output and error until it ends; empty when it
// cannot be started. One still running after timeoutMs is ended, with what it wrote by then.
std::string OutputOf(std::wstring commandLine, DWORD timeoutMs);
// quelvane.exe from this program's folder, with the given show command in its STARTUPINFO.
Started StartPanel(WORD showCommand);
// The visible windows with the panel's caption, of one process or (0) of any; the panel's own
// message box, which carries the same caption, does not count.
WindowSearch PanelWindows(DWORD processId);
// The panel's window once its start-up has ended, which makes the last of its pages after the
// first paint; null when that has not happened within the start's bound.
HWND WaitForPanelWindow(DWORD processId);
// The page of the panel's tab that holds the control controlId, or null.
HWND PanelPage(HWND window, int controlId);
// Shows the system information page as the tab's arrow keys would; true once its report date is
// filled, which the read's record does, within timeoutMs.
bool ShowSystemInfoAndWaitForIt(HWND window, DWORD timeoutMs);
// The message box window owns (a visible dialog of window's thread with window as its owner), or
// null; waited for up to timeoutMs.
HWND OwnedMessageBox(HWND window);
HWND WaitForOwnedMessageBox(HWND window, DWORD timeoutMs);
// How many such boxes are up now.
int OwnedMessageBoxCount(HWND window);
// Its message, as the user reads it.
std::wstring MessageBoxText(HWND box);
// Presses its OK.
void DismissMessageBox(HWND box);

// The desktop's shell out of reach of the panels started from now on (and back): quelvane.exe
// alone runs without actxprxy.dll (a per-program DLL override of Wine's), whose proxies the shell
// chain's second link, the shell window's IServiceProvider, needs across the process boundary;
// the shell itself runs on. What Wine cannot show: a desktop with another shell, or none.
bool PutTheDesktopShellOutOfThePanelsReach();
void BringTheDesktopShellBackInReach();

// What the window answers to a sent message; 0 when it does not answer within 5 s or is hung.
LRESULT Answer(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Posted messages are taken in order: once a selection posted to the main dialog's power-source list
// after others shows, the loop that dispatches the panel's messages has taken those before it.
// False when it does not show within 20 s.
bool WaitUntilTaken(HWND window);

// A running commit disables the window and drops the commands that reach it; it is enabled again
// once the commit has returned. False when that does not happen within 10 s.
bool WaitUntilEnabled(HWND window);

// The exit code, or STILL_ACTIVE when the process has not ended in time.
DWORD WaitForExit(const PROCESS_INFORMATION& process, DWORD timeoutMs);
// Closes the handles, ending the process first if it still runs and waiting (up to 5 s) for its end.
void Release(Started& started);
