/*
 * Keeps per-slot write flags; a rebuilt ramp copies its ColorEx flag, so mark that first.
 */
#include "settings/store_coverage.h"

StoreCoverageRecord StoreCoverage{};

void MarkColorExSet(int slot) { StoreCoverage.colorExWritable[slot] = true; }

void MarkGammaRebuilt(int slot) { StoreCoverage.gammaWritable[slot] = StoreCoverage.colorExWritable[slot]; }
