// Messages whose parameters the system defines as pointers are only ever sent, never posted: a
// control's notification, the scale change. Any program of the desktop can post them with any
// parameter, and the dialog procedure would read through it.
#pragma once

#include <windows.h>

// Installs, once for the calling thread, a WH_GETMESSAGE hook that turns every posted WM_NOTIFY,
// WM_DPICHANGED and WM_GETDPISCALEDSIZE taken from the thread's queue into WM_NULL, whichever loop
// takes it (the main loop, a message box's, a wait's). Sent messages never pass through the queue.
void InstallPostedPointerFilter();

// WM_NOTIFY sent from another thread: the panel's own controls notify from the window's thread,
// and a pointer from elsewhere is nothing the panel reads.
bool NotifySentFromAnotherThread();
