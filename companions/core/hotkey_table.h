// The driver's eight hotkeys: registry value, edit, label and default text, in processing order.
#pragma once

#include "settings/core/driver_store.h"

struct HotKeyRow {
    StoreValue value;
    int editId;
    int labelId;
    const wchar_t* defaultText;  // in the hotkey program's own notation
};

constexpr int kHotKeyCount = 8;

extern const HotKeyRow kHotKeyRows[kHotKeyCount];
