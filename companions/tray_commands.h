// The tray program's options at a load and a commit, and the commands its window takes.
#pragma once

#include <windows.h>

#include "settings/core/commit_inputs.h"

// WM_COMMAND numbers the tray window understands; its program gives them their meaning.
enum TrayCommand {
    kScalingCommandBase = 202,   // posted, + n
    kGraphicsBalloonOn = 205,    // posted
    kGraphicsBalloonOff = 206,   // posted
    kOptimalBalloonOn = 207,     // sent, waits for the answer
    kOptimalBalloonOff = 208,    // sent, waits for the answer
    kRotationCommandBase = 209  // posted, + rotation item 0..3
};

// A hung tray program must not hang the panel or stop the commit: every message that waits for
// the tray's answer gives up after this long.
constexpr UINT kTrayAnswerTimeoutMs = 5000;

// The tray program's top-level window, looked up afresh; null when it does not run.
HWND FindTrayWindow();
void PostTrayCommand(HWND trayWindow, int command);

// Check boxes 1107, 1110, 1104 and 1108 from their flags, one key open at a time; a key that does
// not open leaves its boxes as they are.
void LoadTrayFlags();

// Commit's start: the states of 1107, 1110, 1104 and 1108.
void TakeTrayFlags(CommitInputsRecord& inputs);

// The commit's steps below write each flag from the inputs taken, or leave what another program
// stored (settings/store_baseline.h); what they tell the tray follows the flag the store holds
// afterwards, and a flag the store does not hold tells nothing.
// Stores 1104 and starts or closes the tray program to match the stored flag.
void CommitTrayIcon();
// Stores 1107 and 1110 and tells trayWindow about both. Returns the state of 1110 written, or
// kNoStateWritten.
int CommitBalloons(HWND trayWindow);
// Stores 1108; returns the state written, or kNoStateWritten.
int CommitProfileWarning();
