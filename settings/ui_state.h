// Process-wide user-interface flags and window handles; one per process.
#pragma once

#include <windows.h>

#include "settings/core/panel_layout.h"

struct UiStateRecord {
    bool japaneseUi;
    bool hotkeysChanged;    // a hotkey text was touched since the last load
    bool rotationChanged;   // the rotation list was changed since the dialog was shown
    bool systemInfoLoaded;  // the system information page has been filled
    HINSTANCE moduleInstance;
    HWND mainDialog;  // null while the main dialog runs WM_INITDIALOG and after WM_DESTROY
    HWND pageTab;
    HWND pages[kPageCount];
    HWND dpstSlider;
    HWND presetCombo;
    HWND colorSliders[kColorSliderCount];
    HBITMAP previewBitmap;  // the curve picture now shown; ours to delete
};

extern UiStateRecord UiState;

// The display slot the colour page has selected now, read from its display list.
int CurrentDisplaySlot();
