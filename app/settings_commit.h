// OK / Apply, Cancel and Recovery Default.
#pragma once

#include <windows.h>

void CommitSettings(HWND dialog, bool closeAfter);
// displaySlot is the colour page's display selection when the command arrived.
void CancelEdits(HWND dialog, int displaySlot);
void RestoreDefaults(HWND dialog, int displaySlot);
