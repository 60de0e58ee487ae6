// The visit-site button.
#pragma once

#include <windows.h>

struct IShellDispatch2;

// The ways an address can be opened, apart so that the choice between them can be tested.
struct SiteOpeners {
    bool (*processIsElevated)();
    // Null when this desktop has no shell to ask; nothing has been asked to open anything then.
    IShellDispatch2* (*reachDesktopShell)();
    void (*askDesktopShell)(IShellDispatch2* shell, const wchar_t* address);
    void (*releaseDesktopShell)(IShellDispatch2* shell);
    void (*openDirectly)(const wchar_t* address);
    // Shows the address for the user to open, in the panel's language then.
    void (*showAddress)(const wchar_t* address, bool japanese);
    ULONGLONG (*nowMs)();
};

// How long the desktop's shell is waited for: a chain that has not reached it by then is given
// up, and its thread left to end on its own.
constexpr ULONGLONG kDesktopShellBoundMs = 5000;
// How many given-up chains may still be running when a click abandons one more: each holds a
// thread and an apartment for as long as the shell keeps it.
constexpr int kAbandonedVisitCap = 2;

// An elevated panel hands the address to the desktop's shell, so that the browser runs with the
// desktop user's rights rather than the panel's; when the desktop has no shell and that was known
// by deadlineMs, it shows the address instead of starting the browser with its own rights. It
// opens the address itself when it is not elevated. A shell reached after deadlineMs is not asked:
// a late chain opens and shows nothing.
void OpenSiteAddress(const wchar_t* address, bool japanese, ULONGLONG deadlineMs, const SiteOpeners& openers);

// Opens the address on a thread of its own, with its own single-threaded apartment and its own
// copy of the address, and returns at once; its bound counts from now. A click while the last
// visit runs within its bound starts nothing. Past its bound a visit still running is abandoned
// (its thread left to end on its own) and a new one starts, unless kAbandonedVisitCap abandoned
// ones still run. False, and nothing started, then or when no thread can be started. japanese is
// the panel's language at the click.
bool StartSiteVisit(const wchar_t* address, bool japanese, const SiteOpeners& openers);
// Whether any visit's thread still runs, abandoned ones included.
bool SiteVisitThreadExists();

// Opens the address of the string table's site entry in the user's browser.
void VisitSite();
