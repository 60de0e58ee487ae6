// The resolution, colour-depth and refresh-rate lists, and the mode change they ask for.
#pragma once

#include <windows.h>

#include "display/core/mode_request.h"

constexpr int kModeListCount = 3;

// The three lists as a commit takes them when it begins.
struct ModeListsPick {
    DisplayModeRequest request;
    long selections[kModeListCount];  // resolution, depth, refresh rate; -1 for none
    bool changed;  // a list's selection is not the one the panel last set there: the user's pick
};

// Every distinct value of every mode the desktop's display reports, in the order first met, with
// the mode in use selected. Called once, while the main dialog is set up.
void FillModeLists(HWND dialog);

// WM_DISPLAYCHANGE: each list the user has not changed since the panel last set it selects the
// value of the mode now in use (none where it holds no such value). A change while a commit's mode
// request is pending is that request's own, or one the request is about to overtake: the lists
// keep what they show.
void OnDisplayChanged(HWND dialog);

// The selections, once, at a commit's start; a pick the user changed holds the lists against
// display changes until ApplyDisplayMode has returned.
ModeListsPick TakeModeLists(HWND dialog);

// Whether the user keeps a mode that was just set without storing it; asked on the window's
// thread, true for keep.
using KeepModeQuestion = bool (*)(HWND dialog);

// Asks Windows for the picked mode when the user changed a list; otherwise asks for nothing, so
// that a mode another program set stays. A request for the mode in use is stored at once. Any
// other is tested first; a mode Windows would refuse is not asked for, and the lists select the
// mode in use again. One it takes is set without storing it and keep is asked: yes stores it as
// the display's lasting mode, no goes back to the lasting mode and the lists select it. What to
// tell the user: Unreported when nothing was asked, the mode was set and kept or taken back, or
// the request asked for the mode in use.
ModeAnswer ApplyDisplayMode(HWND dialog, const ModeListsPick& pick, KeepModeQuestion keep);

// Back to the display's lasting mode, the lists on the mode then in use.
void RevertDisplayMode(HWND dialog);
