// Process-wide user-interface flags and window handles; one per process.
#pragma once

#include <windows.h>

#include "settings/core/panel_layout.h"
#include "settings/core/records.h"

// What the last full curve rebuild worked from and left behind. Every paint notification of the
// main dialog asks for a rebuild (about twenty per repaint); when all of this is as it was, a
// rebuild would compute the same ramp and draw the same picture into a new bitmap.
struct CurveRebuildRecord {
    int slot;
    ColorExRecord record;
    GammaRamp ramp;
    HWND picture;
    int size;        // the picture's width and height in pixels, from the window's scale
    HBITMAP bitmap;  // previewBitmap as that rebuild set it
    HBITMAP shown;   // what the control then answered to STM_GETIMAGE: its own copy, if it made one
};

// What a running commit holds for after it returns, and what it compares the mode lists with.
struct CommitStateRecord {
    bool running;          // OK or Apply has not returned yet: its waits dispatch messages
    bool storeSteps;       // its store steps have not all returned: a logoff is refused
    bool closeHeld;        // a WM_CLOSE or WM_DESTROY arrived during that commit: a close once it has returned
    bool scaleChangeHeld;  // so did a WM_DPICHANGED: its scale and suggested rectangle follow
    UINT heldDpi;
    RECT heldDpiRect;
    LRESULT tabBeforeCommit;  // the tab selected then
    HWND focusBefore;         // the focus then: Windows leaves none when a disabled dialog held it
    bool modeRequestPending;  // that commit will ask for the user's mode and has not had Windows' answer
    long modeSelections[3];   // the resolution, depth and refresh selections the panel last set
};

struct UiStateRecord {
    bool japaneseUi;
    bool hotkeysChanged;    // a hotkey text was touched since the last load
    bool rotationChanged;   // the rotation list was changed since the dialog was shown
    bool systemInfoLoaded;  // the system information page has been filled
    bool firstPaintFollowedUp;  // what start-up leaves until after the first paint is done
    CommitStateRecord commit;
    HINSTANCE moduleInstance;
    UINT windowDpi;  // the scale the panel's windows are laid out for; 96 = 100 %
    HWND mainDialog;  // null while the main dialog runs WM_INITDIALOG and after WM_DESTROY
    HWND pageTab;
    HWND pages[kPageCount];
    HWND dpstSlider;
    HWND presetCombo;
    HWND colorSliders[kColorSliderCount];
    HBITMAP previewBitmap;  // the curve picture now shown; ours to delete
    HFONT dialogFont;       // the controls' font since a scale change; ours to delete (null before)
    CurveRebuildRecord lastRebuild;
};

extern UiStateRecord UiState;
