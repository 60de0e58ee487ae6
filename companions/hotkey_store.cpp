// The edits are the working copy of the texts; the store holds a text only where it differs
// from the default, which is what the hotkey program expects.
#include "companions/hotkey_store.h"

#include <windows.h>

#include <vector>

#include "companions/core/hotkey_table.h"
#include "companions/hotkey_page.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/store_records.h"
#include "settings/ui_state.h"

void LoadHotKeySwitch() {
    WithKeyForLoad(StoreValue::HotKeysEnable, [](HKEY key) {
        const uint32_t enable = ReadStoreFlag(key, StoreValue::HotKeysEnable);
        SetBoxChecked(PageControl(kHotKeyPage, IDC_HOTKEY_ENABLE_CHECK), enable != 0);
        EnableHotKeyEdits(enable != 0);
    });
}

void LoadHotKeyTexts() {
    WithKeyForLoad(kHotKeyRows[0].value, [](HKEY key) {
        for (const HotKeyRow& row : kHotKeyRows) {
            const HWND edit = PageControl(kHotKeyPage, row.editId);
            // WM_SETTEXT places a text past the edit's limit, but typing is refused there (30000
            // units by default on Wine, documented as 32767 on Windows): lifted, so that a long
            // stored text can still be edited.
            SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
            // Sized to the value, so that a text of any length is shown and written back whole.
            std::vector<wchar_t> text(StoredTextUnits(key, row.value) + 1);
            ReadStoreText(key, row.value, text.data(), text.size());
            SetWindowTextW(edit, text[0] ? text.data() : row.defaultText);
        }
    });
    // Each SetWindowTextW above made its edit notify the page, which marks the texts touched.
    UiState.hotkeysChanged = false;
}

int StoreHotKeySwitch() {
    int written = kKeyNotOpened;
    WithKeyForCommit(StoreValue::HotKeysEnable, [&](HKEY key) {
        const DWORD enable = IsBoxChecked(PageControl(kHotKeyPage, IDC_HOTKEY_ENABLE_CHECK)) ? 1 : 0;
        WriteStoreDword(key, StoreValue::HotKeysEnable, enable);
        written = static_cast<int>(enable);
    });
    return written;
}

void StoreHotKeyTexts() {
    WithKeyForCommit(kHotKeyRows[0].value, [](HKEY key) {
        for (const HotKeyRow& row : kHotKeyRows) {
            const HWND edit = PageControl(kHotKeyPage, row.editId);
            std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1);
            const int units = GetWindowTextW(edit, text.data(), static_cast<int>(text.size()));
            if (lstrcmpW(text.data(), row.defaultText) == 0)
                DeleteStoreValue(key, row.value);
            else
                WriteStoreText(key, row.value, text.data(), units > 0 ? static_cast<size_t>(units) : 0);
        }
    });
}
