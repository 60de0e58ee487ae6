/*
 * Copies the driver settings into the record, then passes that record to the display, tray and
 * hotkey steps.
 */
#include "app/commit_inputs_take.h"

#include "companions/hotkey_store.h"
#include "companions/tray_commands.h"
#include "display/display_store.h"
#include "settings/core/driver_settings.h"

void TakeCommitInputs(HWND dialog, CommitInputsRecord& inputs) {
    inputs.settings = DriverSettings;
    TakeDisplayInputs(dialog, inputs);
    TakeTrayFlags(inputs);
    TakeHotKeys(inputs);
}
