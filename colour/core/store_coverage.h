// Which colour data a commit may write back. A record or ramp that the last load could not read
// in full is not rewritten from what the working copy happens to hold (all zeros at start-up,
// which would turn that display black), unless the user has since set it.
#pragma once

#include "settings/core/driver_settings.h"

struct StoreCoverageRecord {
    bool colorExWritable[kDisplaySlotCount];  // read in full (56 bytes) by the last load, or set by the user
    bool gammaWritable[kDisplaySlotCount];    // read in full (1536 bytes), or rebuilt since from a writable record
    bool colorExSet[kDisplaySlotCount];       // set by the user since the record was last read in full
};

extern StoreCoverageRecord StoreCoverage;

// The user set slot's record (colour slider move, Recovery Default): it is the user's now.
void MarkColorExSet(int slot);
// slot's ramp was rebuilt from its record: it is as good as the record it came from.
void MarkGammaRebuilt(int slot);
// A load read slot's record and ramp, each in full or not (not at all when Device0 could not be
// opened). Only a record read in full replaces the user's setting: otherwise memory and the
// sliders still hold the values the user set, and the next commit stores them.
void NoteColourRead(int slot, bool recordInFull, bool rampInFull);
