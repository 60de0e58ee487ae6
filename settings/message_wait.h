// Waits on the window's thread that keep its windows alive: while they wait they take every
// message queued for the thread (PeekMessageW) and dispatch it, so the windows answer, paint and
// are never taken for hung. Keyboard and mouse input taken then is dropped, not kept for later. A
// WM_QUIT taken then is held until PostHeldQuit: the caller's loop alone may end on it, once the
// caller has done what it waits for.
#pragma once

#include <windows.h>

// Waits this long, taking messages.
void WaitTakingMessages(DWORD milliseconds);
// Waits until handle is signalled or milliseconds have passed, taking messages; true when it was.
bool WaitForHandleTakingMessages(HANDLE handle, DWORD milliseconds);

// Runs work(context) on a thread of its own while this thread waits for it taking messages (on
// this thread when no thread can be had). work must end on its own: it is waited for to its end,
// whatever the wait, so that it never outlives the caller's frame it may write to.
void RunTakingMessages(void (*work)(void*), void* context);

// SendMessageTimeoutW(target, message, wParam, 0, SMTO_ABORTIFHUNG, timeoutMs) run that way. True
// when the target answered in time.
bool SendTakingMessages(HWND target, UINT message, WPARAM wParam, UINT timeoutMs);

// Removes the keyboard and mouse input queued for this thread. A WM_QUIT, which a filtered
// PeekMessageW returns whatever the filter, is held, not removed.
void DropQueuedInput();

// Posts again the WM_QUIT (its exit code) that a wait or DropQueuedInput took since the last
// call, if any.
void PostHeldQuit();
