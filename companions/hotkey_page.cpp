// The hotkey page's handlers. The edits are the working copy of the texts; every control is
// reached through UiState.pages, whatever dialog the message came to.
#include "companions/hotkey_page.h"

#include <windows.h>

#include "companions/core/hotkey_table.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"

namespace {

constexpr long kBlankDisplayModeItem = 1;

}  // namespace

void EnableHotKeyEdits(bool enabled) {
    for (const HotKeyRow& row : kHotKeyRows) {
        EnableWindow(PageControl(kHotKeyPage, row.editId), enabled);
        EnableWindow(PageControl(kHotKeyPage, row.labelId), enabled);
    }
}

void OnHotKeyEditNotified() { UiState.hotkeysChanged = true; }

void OnHotKeysEnabledClicked() {
    EnableHotKeyEdits(IsBoxChecked(PageControl(kHotKeyPage, IDC_HOTKEY_ENABLE_CHECK)));
}

void OnHotKeyDefaultsClicked() {
    for (const HotKeyRow& row : kHotKeyRows) SetWindowTextW(PageControl(kHotKeyPage, row.editId), row.defaultText);
    UiState.hotkeysChanged = true;
}

void OnDisplayModeSelected() {
    const HWND list = PageControl(kHotKeyPage, IDC_HOTKEY_DISPLAY_MODE_LIST);
    if (ListSelection(list) == kBlankDisplayModeItem)
        SelectListItem(list, DriverSettings.DisplayDeviceMode);
}
