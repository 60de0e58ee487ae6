// The load runs in a fixed order, one key open at a time. A read that finds nothing passes over
// silently: records keep what they held, Device0 scalars of any length but 4 become 0.
#include "settings/load.h"

#include <commctrl.h>

#include <cstddef>
#include <cstring>

#include "companions/hotkey_store.h"
#include "companions/core/tray_options.h"
#include "display/core/power_3d_rules.h"
#include "display/rotation_scaling_controls.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/core/record_codec.h"
#include "settings/core/store_coverage.h"
#include "settings/store_registry.h"
#include "settings/ui_state.h"

namespace {

// Reads value over the front of record, as a read straight into the record would: a short value
// replaces only the leading bytes. Returns the bytes read.
template <typename Record, size_t Size>
DWORD ReadRecordOver(HKEY key, StoreValue value, Record& record, void (*encode)(const Record&, uint8_t (&)[Size]),
                     Record (*decode)(const uint8_t (&)[Size])) {
    // The buffer starts as the record's own encoding, not empty: the bytes a short or failed read
    // leaves alone then decode back to what the record held.
    uint8_t bytes[Size];
    encode(record, bytes);
    const DWORD read = ReadStoreBytes(key, value, bytes, Size);
    record = decode(bytes);
    return read;
}

template <typename Field>
void ReadScalar(HKEY key, StoreValue value, Field& field) {
    uint8_t bytes[kScalarSize];
    // Anything but a whole read leaves bytes partly or wholly unset, so it is decoded only when
    // all 4 arrived. A 2-byte value gives 0, not the field's earlier value.
    const bool whole = ReadStoreBytes(key, value, bytes, kScalarSize) == kScalarSize;
    field = whole ? static_cast<Field>(DecodeInt32(bytes)) : 0;
}

// Into a local that starts at 0; a short value fills its low bytes. Returns the bytes read.
DWORD ReadLocal(HKEY key, StoreValue value, uint32_t* local) {
    // Cleared because a short read leaves the rest as it is: stored bytes 01 02 become 01 02 00
    // 00, which is 0x0201 or 513.
    uint8_t bytes[kScalarSize] = {};
    const DWORD read = ReadStoreBytes(key, value, bytes, kScalarSize);
    *local = static_cast<uint32_t>(DecodeInt32(bytes));
    return read;
}

// The paths are compared as text, so two rows match even when each has its own copy of the string.
bool SameKey(StoreValue a, StoreValue b) {
    return StoreEntryFor(a).hive == StoreEntryFor(b).hive &&
           std::strcmp(StoreEntryFor(a).keyPath, StoreEntryFor(b).keyPath) == 0;
}

// Neighbouring rows that share a key are read under one open. With keys A, A, B the first pass
// takes rows 0 and 1, the second row 2. If a key does not open, its boxes keep the state they
// have.
void LoadTrayFlags() {
    for (int first = 0; first < kTrayFlagCount;) {
        int end = first + 1;
        while (end < kTrayFlagCount && SameKey(kTrayFlagBoxes[end].value, kTrayFlagBoxes[first].value)) ++end;
        WithKeyForLoad(kTrayFlagBoxes[first].value, [first, end](HKEY key) {
            for (int i = first; i < end; ++i) {
                const uint32_t flag = ReadStoreFlag(key, kTrayFlagBoxes[i].value);
                // Any nonzero flag ticks the box; passing the flag itself would let a 2 through as
                // BST_INDETERMINATE. A missing value reads as 0 and unticks it.
                SendDlgItemMessageW(UiState.pages[kHotKeyPage], kTrayFlagBoxes[i].checkId, BM_SETCHECK,
                                    flag ? BST_CHECKED : BST_UNCHECKED, 0);
            }
        });
        first = end;
    }
}

void LoadSettings3D() {
    WithKeyForLoad(StoreValue::Default3D, [](HKEY key) {
        ReadRecordOver(key, StoreValue::Default3D, DriverSettings.settings3D, EncodeSettings3D, DecodeSettings3D);
    });
}

struct ColourValues {
    StoreValue colorEx;
    StoreValue gamma;
};
// Indexed by display slot, so the rows must stay in slot order.
constexpr ColourValues kColourValues[kDisplaySlotCount] = {
    {StoreValue::ColorExDisplay0, StoreValue::GammaDisplay0},
    {StoreValue::ColorExDisplay1, StoreValue::GammaDisplay1},
};

// All values are looked up by name through the one handle the caller opened, whatever key their
// own table rows give.
void LoadDevice(HWND dialog, HKEY key) {
    DriverSettingsRecord& s = DriverSettings;
    for (int slot = 0; slot < kDisplaySlotCount; ++slot) {
        const DWORD record = ReadRecordOver(key, kColourValues[slot].colorEx, s.colorEx[slot], EncodeColorEx, DecodeColorEx);
        // Copied after the read whatever it returned, so the working and saved copies start out
        // equal even when nothing was stored.
        s.colorExSaved[slot] = s.colorEx[slot];
        const DWORD ramp = ReadRecordOver(key, kColourValues[slot].gamma, s.gamma[slot], EncodeGammaRamp, DecodeGammaRamp);
        s.gammaSaved[slot] = s.gamma[slot];
        // Only a full-length read counts as read: a short one has changed the record's front but
        // is still noted as false.
        NoteColourRead(slot, record == kColorExRecordSize, ramp == kGammaRampSize);
    }
    ReadScalar(key, StoreValue::PowerDpstAggressivenessLevel, s.PowerDpstAggressivenessLevel);
    ReadScalar(key, StoreValue::DisplayDeviceMode, s.DisplayDeviceMode);
    ReadScalar(key, StoreValue::DCUserPreferencePolicy, s.DCUserPreferencePolicy);
    ReadScalar(key, StoreValue::PowerDcPolicy, s.PowerDcPolicy);
    ReadScalar(key, StoreValue::DCPowerPolicyVersion, s.DCPowerPolicyVersion);
    ReadScalar(key, StoreValue::ACPowerPolicyVersion, s.ACPowerPolicyVersion);
    ReadScalar(key, StoreValue::Compensation_4070400, s.Compensation_4070400);
    uint32_t displaySize = 0;
    uint32_t rotationConfig = 0;
    ReadLocal(key, StoreValue::DisplaySize, &displaySize);
    // A rotation value that is not exactly 4 bytes long also discards the display size, while a
    // short display size is used with its high bytes 0.
    if (ReadLocal(key, StoreValue::RotationConfig, &rotationConfig) != kScalarSize) displaySize = 0;
    SelectRotationAndScaling(dialog, displaySize, rotationConfig, s.Compensation_4070400);
}

}  // namespace

void LoadSettings(HWND dialog) {
    LoadTrayFlags();
    LoadSettings3D();
    LoadHotKeySwitch();
    // Cleared between the two hotkey loads: a change noted by the first is dropped, one noted by
    // the second stays.
    UiState.hotkeysChanged = false;
    LoadHotKeyTexts();
    // When the key does not open, LoadDevice never runs and its scalars keep their values, but
    // both slots must still be noted as not read.
    if (!WithKeyForLoad(StoreValue::ColorExDisplay0, [dialog](HKEY key) { LoadDevice(dialog, key); })) {
        for (int slot = 0; slot < kDisplaySlotCount; ++slot) NoteColourRead(slot, false, false);
    }
    // These two need the values LoadDevice has just read. RefreshControls later takes the tick
    // from the box itself, so it has to be right before a refresh.
    SendMessageW(UiState.dpstSlider, TBM_SETPOS, TRUE, DpstPositionForLevel(DriverSettings.PowerDpstAggressivenessLevel));
    CheckDlgButton(dialog, IDC_MAIN_DPST_CHECK, (DriverSettings.PowerDcPolicy & kDpstBit) ? BST_CHECKED : BST_UNCHECKED);
}
