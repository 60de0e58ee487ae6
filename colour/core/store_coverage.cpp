#include "colour/core/store_coverage.h"

StoreCoverageRecord StoreCoverage{};

void MarkColorExSet(int slot) {
    StoreCoverage.colorExSet[slot] = true;
    StoreCoverage.colorExWritable[slot] = true;
}

void MarkGammaRebuilt(int slot) { StoreCoverage.gammaWritable[slot] = StoreCoverage.colorExWritable[slot]; }

void NoteColourRead(int slot, bool recordInFull, bool rampInFull) {
    const bool keptSetting = StoreCoverage.colorExSet[slot] && !recordInFull;
    // A ramp not read in full stays writable only as the rebuild of a record the user still owns.
    StoreCoverage.gammaWritable[slot] = rampInFull || (keptSetting && StoreCoverage.gammaWritable[slot]);
    StoreCoverage.colorExSet[slot] = keptSetting;
    StoreCoverage.colorExWritable[slot] = recordInFull || keptSetting;
}
