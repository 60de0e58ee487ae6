// Rotation is held by the list itself: only the change flag is recorded.
#include "display/rotation_scaling_controls.h"

#include "display/core/rotation_scaling.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"

// The flag makes the commit write the rotation. Selecting the item at load uses CB_SETCURSEL,
// which sends no CBN_SELCHANGE to the dialog.
void OnRotationSelected() { UiState.rotationChanged = true; }

void OnScalingSelected() {
    const long item = ListSelection(MainControl(IDC_MAIN_SCALING_LIST));
    // Passing the current value in lets item 3 or an empty selection keep it, so a value without
    // an item of its own, such as 0, is not replaced.
    DriverSettings.Compensation_4070400 = CompensationForScalingItem(item, DriverSettings.Compensation_4070400);
}

void SelectRotationAndScaling(HWND dialog, uint32_t displaySize, uint32_t rotationConfig, uint32_t compensation) {
    SendMessageW(DialogControl(dialog, IDC_MAIN_ROTATION_LIST), CB_SETCURSEL, RotationItemFromStore(displaySize, rotationConfig), 0);
    const int scaling = ScalingItemFromCompensation(compensation);
    const HWND scalingList = DialogControl(dialog, IDC_MAIN_SCALING_LIST);
    SendMessageW(scalingList, CB_SETCURSEL, scaling, 0);
    // The list is disabled for a value it cannot express, so the user cannot replace that value
    // from here.
    EnableWindow(scalingList, scaling != kFixScalingItem);
}
