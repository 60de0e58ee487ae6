// OK / Apply, Cancel and Recovery Default.
#pragma once

#include <windows.h>

void CommitSettings(HWND dialog, bool closeAfter);
// A commit runs alone. Its tray wait (SendMessageTimeoutW) dispatches the messages sent to the
// panel and its report's modal loop the posted ones, whatever the disabled window. True for a
// message held then: a command or a slider move is dropped, a WM_CLOSE kept for when the commit
// has returned.
bool HeldByRunningCommit(UINT message);
// displaySlot is the colour page's display selection when the command arrived.
void CancelEdits(HWND dialog, int displaySlot);
void RestoreDefaults(HWND dialog, int displaySlot);
