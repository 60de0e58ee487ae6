// Moving the hotkey switch and the eight hotkey texts between the store and the hotkey page.
#pragma once

#include "settings/core/commit_inputs.h"

// Check box 1105 from Enable, and the edits and labels enabled with it; a missing HotKeys key
// leaves all of them as they are.
void LoadHotKeySwitch();
// The eight texts into their edits: a stored text as it stands, whatever its length, the
// default where the value is missing, empty or starts with a zero unit, or the key does not open.
// The edits' notifications while the texts are placed are not touches.
void LoadHotKeyTexts();

// Commit's start: check box 1105 and the eight texts.
void TakeHotKeys(CommitInputsRecord& inputs);

// The commit's steps write each value from the inputs taken, or leave what another program
// stored (settings/store_baseline.h).
// Enable as REG_DWORD from check box 1105. Returns the state written, or kNoStateWritten.
int StoreHotKeySwitch();
// Each text that equals its default (case-sensitive) is deleted, any other is written as REG_SZ
// without a terminator, so an empty edit stores an empty value. A text the user changed marks
// the texts touched, as typing it would.
void StoreHotKeyTexts();
