// The load runs in a fixed order, one key open at a time; each folder reads its own values. A
// read that finds nothing passes over silently. The store's side of the baseline is read before
// the values, the panel's side taken once they are shown.
#include "app/settings_load.h"

#include "app/commit_inputs_take.h"
#include "colour/colour_store.h"
#include "companions/hotkey_store.h"
#include "companions/tray_commands.h"
#include "display/display_store.h"
#include "settings/store_baseline.h"
#include "settings/store_registry.h"
#include "settings/ui_state.h"

void LoadSettings(HWND dialog) {
    RecordStoredBaseline();
    LoadTrayFlags();
    LoadSettings3D();
    LoadHotKeySwitch();
    UiState.hotkeysChanged = false;
    LoadHotKeyTexts();
    const bool deviceOpened = WithKeyForLoad(StoreValue::ColorExDisplay0, [dialog](HKEY device) {
        LoadColourData(device);
        LoadDeviceScalars(device);
        LoadRotationAndScaling(dialog, device);
    });
    if (!deviceOpened) NoteColourDataUnread();
    ShowDpstState(dialog);
    CommitInputsRecord loaded{};
    TakeCommitInputs(dialog, loaded);
    RecordPanelBaseline(loaded);
}
