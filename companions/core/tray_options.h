// The tray program's four options: each a REG_DWORD flag shown by a check box on the hotkey page.
#pragma once

#include "settings/core/driver_store.h"

struct TrayFlagBox {
    StoreValue value;
    int checkId;  // on the hotkey page
};

constexpr int kTrayFlagCount = 4;

// In load order; rows sharing a key stand next to each other, so one key is opened per run of rows.
extern const TrayFlagBox kTrayFlagBoxes[kTrayFlagCount];
