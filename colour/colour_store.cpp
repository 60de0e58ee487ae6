// The key is opened by the load or commit sequence and handed in, so that only one key is open at
// a time and the steps keep their order.
#include "colour/colour_store.h"

#include "colour/core/store_coverage.h"
#include "settings/core/commit_inputs.h"
#include "settings/core/driver_settings.h"
#include "settings/store_baseline.h"
#include "settings/store_records.h"

// Indexed by display slot: loading and committing both take a display's record and ramp from the
// same row, so the row order must match the slots.
const ColourValues kColourValues[kDisplaySlotCount] = {
    {StoreValue::ColorExDisplay0, StoreValue::GammaDisplay0},
    {StoreValue::ColorExDisplay1, StoreValue::GammaDisplay1},
};

void LoadColourData(HKEY device) {
    DriverSettingsRecord& s = DriverSettings;
    for (int slot = 0; slot < kDisplaySlotCount; ++slot) {
        const DWORD record = ReadStoreRecord(device, kColourValues[slot].colorEx, s.colorEx[slot]);
        // Copied after the read, whatever its result, so working and saved copies start out equal
        // even when the read came up short.
        s.colorExSaved[slot] = s.colorEx[slot];
        const DWORD ramp = ReadStoreRecord(device, kColourValues[slot].gamma, s.gamma[slot]);
        s.gammaSaved[slot] = s.gamma[slot];
        // Only a read of exactly the full size counts; record and ramp are judged separately, so
        // one can be noted as read without the other.
        NoteColourRead(slot, record == kColorExRecordSize, ramp == kGammaRampSize);
    }
}

void NoteColourDataUnread() {
    for (int slot = 0; slot < kDisplaySlotCount; ++slot) NoteColourRead(slot, false, false);
}

void WriteColourData(HKEY device) {
    const DriverSettingsRecord& s = CommitInputs.settings;
    bool slotCommitted[kDisplaySlotCount];
    // One answer for record and ramp together, taken for both slots before the first write, so
    // this commit's own colour writes cannot influence it.
    for (int slot = 0; slot < kDisplaySlotCount; ++slot)
        slotCommitted[slot] = CommitWritesAll(device, {kColourValues[slot].colorEx, kColourValues[slot].gamma});
    for (int slot = 0; slot < kDisplaySlotCount; ++slot)
        if (slotCommitted[slot] && StoreCoverage.colorExWritable[slot]) WriteStoreRecord(device, kColourValues[slot].colorEx, s.colorEx[slot]);
    // A separate loop keeps the order record 0, record 1, ramp 0, ramp 1.
    for (int slot = 0; slot < kDisplaySlotCount; ++slot)
        if (slotCommitted[slot] && StoreCoverage.gammaWritable[slot]) WriteStoreRecord(device, kColourValues[slot].gamma, s.gamma[slot]);
}

// Changes memory only: neither the store nor the coverage marks are touched.
void RestoreSavedColour(int slot) {
    DriverSettings.gamma[slot] = DriverSettings.gammaSaved[slot];
    DriverSettings.colorEx[slot] = DriverSettings.colorExSaved[slot];
}

// The ramp and the saved copies stay as they are, so RestoreSavedColour can still undo this.
void ResetColourRecord(int slot) {
    ColorExRecord& record = DriverSettings.colorEx[slot];
    for (int ch = 0; ch < kChannelCount; ++ch) {
        record.gamma[ch] = kDefaultGamma;
        record.brightness[ch] = kDefaultBrightness;
        record.contrast[ch] = kDefaultContrast;
        record.saturation[ch] = kDefaultSaturation;
    }
    record.hue = kDefaultHue;
    record.reserved = 0;
    MarkColorExSet(slot);
}
