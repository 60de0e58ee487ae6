// Messages whose parameters may be pointers are acted on only when sent from the window's own
// thread. PostMessage refuses the system's own pointer messages below WM_USER, but not a
// control's (WM_USER to WM_APP - 1), nor a notification or a scale change: any program of the
// desktop can post those with any parameter, and a control or the dialog procedure would read or
// write through it.
#pragma once

#include <windows.h>

// Installs, once for the calling thread, a WH_GETMESSAGE hook that applies FilterPostedPointer to
// every message taken from the thread's queue, whichever loop takes it (the main loop, a message
// box's, a wait's). Sent messages never pass through the queue.
void InstallPostedPointerFilter();
// True once the calling thread has the hook.
bool PostedPointerFilterInstalled();

// Turns into WM_NULL a posted WM_NOTIFY, WM_DPICHANGED or WM_GETDPISCALEDSIZE, and a posted
// message from WM_USER to WM_APP - 1 addressed to a control of one of the thread's dialogs or to
// a pop-up that one of them owns (the tooltips of tooltip-style trackbars and tabs are top-level
// windows, owned by the control's dialog). Registered messages, WM_APP and above, the dialogs'
// own DM_ messages and the thread's windows that no dialog owns (COM's) are left alone.
void FilterPostedPointer(MSG* message);

// WM_NOTIFY, WM_DPICHANGED or WM_GETDPISCALEDSIZE sent from another thread (of this process or of
// another: no call names the sender's process). The panel's controls notify and the system sends
// the scale messages from the window's own thread; a pointer from elsewhere is nothing to read.
bool PointerMessageFromAnotherThread(UINT message);
