// The hotkey page's handlers. The edits are the working copy of the texts; every control is
// reached through UiState.pages, whatever dialog the message came to.
#include "companions/hotkey_page.h"

#include <windows.h>

#include "settings/controls.h"
#include "companions/core/hotkey_table.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"

namespace {

HWND HotKeyItem(int id) { return GetDlgItem(UiState.pages[kHotKeyPage], id); }

constexpr long kBlankDisplayModeItem = 1;

}  // namespace

void EnableHotKeyEdits(bool enabled) {
    for (const HotKeyRow& row : kHotKeyRows) {
        EnableWindow(HotKeyItem(row.editId), enabled);
        EnableWindow(HotKeyItem(row.labelId), enabled);
    }
}

void OnHotKeyEditNotified() { UiState.hotkeysChanged = true; }

void OnHotKeysEnabledClicked() {
    EnableHotKeyEdits(SendMessageW(HotKeyItem(IDC_HOTKEY_ENABLE_CHECK), BM_GETCHECK, 0, 0) == BST_CHECKED);
}

void OnHotKeyDefaultsClicked() {
    for (const HotKeyRow& row : kHotKeyRows) SetWindowTextW(HotKeyItem(row.editId), row.defaultText);
    UiState.hotkeysChanged = true;
}

void OnDisplayModeSelected() {
    const HWND list = HotKeyItem(IDC_HOTKEY_DISPLAY_MODE_LIST);
    if (SendMessageW(list, CB_GETCURSEL, 0, 0) == kBlankDisplayModeItem)
        SelectListItem(list, DriverSettings.DisplayDeviceMode);
}
