// Taking what a commit uses from the controls and the working copy, in one go.
#pragma once

#include <windows.h>

#include "settings/core/commit_inputs.h"

// dialog is the main dialog (UiState.mainDialog is not set during its creation's load).
void TakeCommitInputs(HWND dialog, CommitInputsRecord& inputs);
