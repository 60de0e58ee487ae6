// The edits are the working copy of the texts; the store holds a text only where it differs
// from the default, which is what the hotkey program expects.
#include "companions/hotkey_store.h"

#include <windows.h>

#include <vector>

#include "companions/core/hotkey_table.h"
#include "companions/hotkey_page.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/store_baseline.h"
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
    const bool opened = WithKeyForLoad(kHotKeyRows[0].value, [](HKEY key) {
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
    // Without the key every text is missing: each shows its default, so that no empty text the
    // user never typed is stored.
    if (!opened)
        for (const HotKeyRow& row : kHotKeyRows) SetWindowTextW(PageControl(kHotKeyPage, row.editId), row.defaultText);
    // Each SetWindowTextW above made its edit notify the page, which marks the texts touched.
    UiState.hotkeysChanged = false;
}

void TakeHotKeys(CommitInputsRecord& inputs) {
    inputs.checked[static_cast<int>(StoreValue::HotKeysEnable)] = IsBoxChecked(PageControl(kHotKeyPage, IDC_HOTKEY_ENABLE_CHECK));
    for (const HotKeyRow& row : kHotKeyRows) {
        const HWND edit = PageControl(kHotKeyPage, row.editId);
        std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1);
        const int units = GetWindowTextW(edit, text.data(), static_cast<int>(text.size()));
        inputs.texts[static_cast<int>(row.value)].assign(text.data(), units > 0 ? static_cast<size_t>(units) : 0);
    }
}

int StoreHotKeySwitch() {
    int written = kNoStateWritten;
    WithKeyForCommitStep(StoreValue::HotKeysEnable, [&](HKEY key) {
        const FlagCommit enable = CommitFlag(key, StoreValue::HotKeysEnable);
        if (enable.written) written = enable.stored;
    });
    return written;
}

void StoreHotKeyTexts() {
    // A text changed without its edit's notification (another program's, dropped during a
    // commit) is stored all the same: the restart follows the text, not only the touch.
    for (const HotKeyRow& row : kHotKeyRows)
        if (UserChanged(row.value)) UiState.hotkeysChanged = true;
    WithKeyForCommitStep(kHotKeyRows[0].value, [](HKEY key) {
        for (const HotKeyRow& row : kHotKeyRows) {
            if (!CommitWrites(key, row.value)) continue;
            const std::wstring& text = CommitInputs.texts[static_cast<int>(row.value)];
            if (lstrcmpW(text.c_str(), row.defaultText) == 0)
                DeleteStoreValue(key, row.value);
            else
                WriteStoreText(key, row.value, text.data(), text.size());
        }
    });
}
