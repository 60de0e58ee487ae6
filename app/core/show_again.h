// Whether the main window needs a second ShowWindow(SW_SHOWNORMAL) after its first.
#pragma once

// The window's state as IsIconic, IsZoomed and IsWindowVisible report it after the first call.
struct WindowShowState {
    bool iconic;
    bool zoomed;
    bool visible;
};

// On Windows the first ShowWindow of a process takes the show command its starter put in
// STARTUPINFO, whatever the call asked: a shortcut set to minimised or maximised, or a hidden
// start from a script. Anything but a visible window in its normal state needs the second call,
// which is not overridden: a hidden instance would hold the single-instance mutex unseen.
bool NeedsShowingAgain(const WindowShowState& state);
