// Edit 1096 + i belongs to label 1088 + i; the value names are in the driver-store table.
#include "companions/core/hotkey_table.h"

#include "resources/core/resource.h"

// LoadHotKeyTexts and StoreHotKeyTexts open the key of the first row and use it for every row, so
// all these values must share that key. A changed default alters what a missing value shows, and
// also which edit texts are deleted from the store as equal to it.
const HotKeyRow kHotKeyRows[kHotKeyCount] = {
    {StoreValue::HotKeyText3101, IDC_HOTKEY_PC_MONITOR_EDIT, IDC_HOTKEY_PC_MONITOR_LABEL, L"<Ctrl><Alt>F1"},
    {StoreValue::HotKeyText3103, IDC_HOTKEY_INNER_DISPLAY_EDIT, IDC_HOTKEY_INNER_DISPLAY_LABEL, L"<Ctrl><Alt>F3"},
    {StoreValue::HotKeyText3105, IDC_HOTKEY_PANEL_FITTING_EDIT, IDC_HOTKEY_PANEL_FITTING_LABEL, L"<Ctrl><Alt>F11"},
    {StoreValue::HotKeyText3106, IDC_HOTKEY_OPEN_PANEL_EDIT, IDC_HOTKEY_OPEN_PANEL_LABEL, L"<Ctrl><Alt>F12"},
    {StoreValue::HotKeyText3107, IDC_HOTKEY_STANDARD_EDIT, IDC_HOTKEY_STANDARD_LABEL, L"<Ctrl><Alt>Up"},
    {StoreValue::HotKeyText3108, IDC_HOTKEY_ROTATE_90_EDIT, IDC_HOTKEY_ROTATE_90_LABEL, L"<Ctrl><Alt>Left"},
    {StoreValue::HotKeyText3109, IDC_HOTKEY_ROTATE_180_EDIT, IDC_HOTKEY_ROTATE_180_LABEL, L"<Ctrl><Alt>Down"},
    {StoreValue::HotKeyText3110, IDC_HOTKEY_ROTATE_270_EDIT, IDC_HOTKEY_ROTATE_270_LABEL, L"<Ctrl><Alt>Right"},
};
