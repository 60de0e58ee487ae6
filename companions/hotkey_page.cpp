// The hotkey page handlers are not built yet.
#include "companions/hotkey_page.h"

void OnHotKeyEditNotified() {}
void OnHotKeysEnabledClicked() {}
void OnHotKeyDefaultsClicked() {}
void OnDisplayModeSelected() {}
