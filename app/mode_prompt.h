// The question after a screen mode was set without storing it: keep it, or go back to the
// lasting mode when the user says so, says nothing before the countdown ends, or the session ends.
#pragma once

#include <windows.h>

// A modal prompt owned by the main dialog, in the panel's language; true when the user keeps the
// mode. Revert is the default: Enter, Esc, the close box and the countdown's end give it. When the
// session ends meanwhile, the prompt takes the mode back itself before it answers the end.
bool AskToKeepMode(HWND owner);

// The countdown's length, as Windows' own display settings count; tests shorten it.
constexpr int kModePromptSeconds = 15;
void SetModePromptSeconds(int seconds);
