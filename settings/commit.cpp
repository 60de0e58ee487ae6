// The commit, cancel and default sequences are not built yet: the buttons do nothing.
#include "settings/commit.h"

void CommitSettings(HWND, bool) {}

void CancelEdits(HWND, int) {}

void RestoreDefaults(HWND, int) {}
