// The edits are the working copy of the texts; the store holds a text only where it differs
// from the default, which is what the hotkey program expects.
#include "companions/hotkey_store.h"

#include <windows.h>

#include "companions/hotkey_page.h"
#include "companions/core/hotkey_table.h"
#include "resources/core/resource.h"
#include "settings/store_registry.h"
#include "settings/ui_state.h"

namespace {

constexpr int kTextCapacity = 256;  // units, terminator included: what an edit's text is taken into

HWND HotKeyItem(int id) { return GetDlgItem(UiState.pages[kHotKeyPage], id); }

}  // namespace

void LoadHotKeySwitch() {
    WithKeyForLoad(StoreValue::HotKeysEnable, [](HKEY key) {
        const uint32_t enable = ReadStoreFlag(key, StoreValue::HotKeysEnable);
        SendMessageW(HotKeyItem(IDC_HOTKEY_ENABLE_CHECK), BM_SETCHECK, enable ? BST_CHECKED : BST_UNCHECKED, 0);
        EnableHotKeyEdits(enable != 0);
    });
}

void LoadHotKeyTexts() {
    WithKeyForLoad(kHotKeyRows[0].value, [](HKEY key) {
        for (const HotKeyRow& row : kHotKeyRows) {
            wchar_t text[kTextCapacity];
            ReadStoreText(key, row.value, text, kTextCapacity);
            SetWindowTextW(HotKeyItem(row.editId), text[0] ? text : row.defaultText);
        }
    });
    // Each SetWindowTextW above made its edit notify the page, which marks the texts touched.
    UiState.hotkeysChanged = false;
}

int StoreHotKeySwitch() {
    int written = kKeyNotOpened;
    WithKeyForCommit(StoreValue::HotKeysEnable, [&](HKEY key) {
        const DWORD enable = SendMessageW(HotKeyItem(IDC_HOTKEY_ENABLE_CHECK), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
        WriteStoreValue(key, StoreValue::HotKeysEnable, REG_DWORD, &enable, sizeof enable);
        written = static_cast<int>(enable);
    });
    return written;
}

void StoreHotKeyTexts() {
    WithKeyForCommit(kHotKeyRows[0].value, [](HKEY key) {
        for (const HotKeyRow& row : kHotKeyRows) {
            wchar_t text[kTextCapacity] = {};
            const int units = GetWindowTextW(HotKeyItem(row.editId), text, kTextCapacity);
            if (lstrcmpW(text, row.defaultText) == 0)
                DeleteStoreValue(key, row.value);
            else
                WriteStoreText(key, row.value, text, units > 0 ? static_cast<size_t>(units) : 0);
        }
    });
}
