// Watching the driver's keys while the panel is open: every key a load reads from, for a value
// written, a subkey made or deleted, or the key itself made or deleted.
#pragma once

#include <windows.h>

// Starts the watch on a thread of its own; message is posted to window once the keys are watched
// (for what changed before), and again after each change. Nothing more when the thread cannot
// start: the panel then shows what the load read.
void StartStoreWatch(HWND window, UINT message);
// Ends the watch and its thread; nothing is posted after this returns.
void StopStoreWatch();
