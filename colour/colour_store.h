// The colour part of the Device0 key: both displays' records and ramps with their saved copies,
// and the one rule that keeps a commit from writing colour data nobody read or set (an all-zero
// record or ramp would turn that display black).
#pragma once

#include <windows.h>

#include "settings/core/driver_settings.h"
#include "settings/core/driver_store.h"

// Each display's record and ramp in the store.
struct ColourValues {
    StoreValue colorEx;
    StoreValue gamma;
};
extern const ColourValues kColourValues[kDisplaySlotCount];

// Load: each display's record, then its ramp, each read over what memory holds and copied into
// its saved copy; which of them the next commit may write follows from what was read in full.
void LoadColourData(HKEY device);
// Load, when Device0 could not be opened: nothing was read, only the user's own settings stay
// writable.
void NoteColourDataUnread();
// Commit: both records, then both ramps, each only where the coverage allows it, from the
// commit's inputs; a display whose record or ramp another program changed while the user left
// its record as it was keeps both as stored.
void WriteColourData(HKEY device);

// Cancel: the slot's saved ramp and record back over the working copy.
void RestoreSavedColour(int slot);
// Recovery Default: the slot's record to the neutral values, set by the user from now on.
void ResetColourRecord(int slot);
