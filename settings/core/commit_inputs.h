// Everything a commit stores and sends, taken from the controls and the working copy once, at its
// start: a message that reaches a control while the commit runs changes nothing it stores. Taken
// the same way at the end of a load, it gives the panel's side of the baseline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/core/driver_settings.h"
#include "settings/core/driver_store.h"

struct CommitInputsRecord {
    DriverSettingsRecord settings;         // the working copy, the DPST level taken from its slider
    bool checked[kStoreValueCount];        // the check box of each REG_DWORD flag
    std::wstring texts[kStoreValueCount];  // the edit of each hotkey text
    long rotationSelection;                // -1 for none
};

// The inputs of the commit that runs or ran last.
extern CommitInputsRecord CommitInputs;

// What inputs give for value, as bytes to compare with the baseline's: the user changed the value
// when they differ. A display's record and ramp both give its record (the ramp is rebuilt from
// it); the four rotation values give the rotation selection; values the panel never writes give
// nothing.
std::vector<uint8_t> PanelBytes(StoreValue value, const CommitInputsRecord& inputs);
