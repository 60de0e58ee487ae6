// Handlers of the hotkey page's edits, switch, defaults button and display-mode list.
#pragma once

void OnHotKeyEditNotified();
void OnHotKeysEnabledClicked();
void OnHotKeyDefaultsClicked();
void OnDisplayModeSelected();
