// Storage of the process-wide UI state, and the one place that reads the display list's selection.
#include "settings/ui_state.h"

#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/core/driver_settings.h"

UiStateRecord UiState{};

int CurrentDisplaySlot() {
    // Before the pages exist the lookup fails and CB_GETCURSEL is never sent; that is slot 0 too.
    const HWND list = PageControl(kColorPage, IDC_COLOR_DISPLAY_LIST);
    return DisplaySlotFromSelection(list ? ListSelection(list) : -1);
}
