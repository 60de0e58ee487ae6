// A commit runs alone. Its waits for the tray program take the window's messages, and its report's
// modal loop takes them too, whatever the disabled window; the guard decides what reaches a
// handler meanwhile.
#pragma once

#include <windows.h>

// The focus noted, the window disabled (the commit's busy look; no click reaches it), a logoff
// held off with a shutdown block reason in the panel's language, and the guard on.
void BeginCommit(HWND dialog);
// After the last store step: the block reason gone, so a logoff asked from now on (while the
// report is up, say) is agreed to; the guard itself stays on until EndCommit.
void EndCommitStoreSteps(HWND dialog);
// The guard off, the block reason gone if it was not yet, input given meanwhile dropped, the
// window enabled with the focus where it was, and a scale change that arrived meanwhile done.
void EndCommit(HWND dialog);

// True for a message the running commit answers itself (its answer set in DWLP_MSGRESULT):
// - dropped: a command, a slider move, a notification (the tab's change of page refused), a
//   show: each would change the page, the working copy or a mark, unseen, behind values the user
//   is about to see stored; no user can give one then, so it comes from another program;
// - held for after the commit: a close (the system's own, End task, must not be lost) or a
//   WM_DESTROY sent by another program (the same close then: its clean-up and quit mid-commit
//   would free what the commit still uses), a timer (it stays set and comes again), a scale
//   change (the last one is done);
// - refused until the store steps have returned: a logoff (WM_QUERYENDSESSION,
//   ENDSESSION_CLOSEAPP alike), which would end the process with the commit half done.
bool HeldByRunningCommit(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The shutdown block reason held now, null when no store step of a commit runs.
const wchar_t* CommitBlockReason();
