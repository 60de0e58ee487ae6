// Handlers of the hotkey page's edits, switch, defaults button and display-mode list.
#pragma once

// Any notification of a hotkey edit outside the load: the texts count as changed.
void OnHotKeyEditNotified();
// Hotkeys on or off: the eight edits and their labels follow check box 1105.
void OnHotKeysEnabledClicked();
void OnHotKeyDefaultsClicked();
// Picking the blank item shows the driver's display-device mode again; other picks stay as made.
void OnDisplayModeSelected();

void EnableHotKeyEdits(bool enabled);
