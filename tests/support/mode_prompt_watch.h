// The screen mode prompt of a panel running in this process, found and answered from a thread
// timer, which the prompt's own modal loop dispatches while the commit waits for the answer.
#pragma once

#include <windows.h>

// The prompt the main dialog owns now; null when none shows.
HWND ModePromptWindow();

// From now on, each prompt that shows gets act(prompt) once, on this thread; null stops it.
void WhenModePromptShows(void (*act)(HWND prompt));

// How many prompts act has been given since the last WhenModePromptShows.
int ModePromptsSeen();

// A click on one of the prompt's buttons, as the user gives it.
void ClickPromptButton(HWND prompt, int id);
