// A read that finds nothing passes over silently: the 3D record keeps what it held, Device0
// scalars of any length but 4 become 0.
#include "display/display_store.h"

#include <commctrl.h>

#include "display/core/power_3d_rules.h"
#include "display/rotation_scaling_controls.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/core/driver_settings.h"
#include "settings/store_records.h"
#include "settings/ui_state.h"

namespace {

// Value 4, which scaling item 2 stores, lies above this limit.
constexpr uint32_t kLargestAnnouncedScaling = 2;

}  // namespace

void LoadSettings3D() {
    WithKeyForLoad(StoreValue::Default3D,
                   [](HKEY key) { ReadStoreRecord(key, StoreValue::Default3D, DriverSettings.settings3D); });
}

// Has to run before LoadRotationAndScaling and ShowDpstState, which take the scaling value, the
// DPST level and the policy word from the working copy filled here.
void LoadDeviceScalars(HKEY device) {
    DriverSettingsRecord& s = DriverSettings;
    s.PowerDpstAggressivenessLevel = static_cast<int32_t>(ReadStoreScalar(device, StoreValue::PowerDpstAggressivenessLevel));
    s.DisplayDeviceMode = static_cast<int32_t>(ReadStoreScalar(device, StoreValue::DisplayDeviceMode));
    s.DCUserPreferencePolicy = ReadStoreScalar(device, StoreValue::DCUserPreferencePolicy);
    s.PowerDcPolicy = ReadStoreScalar(device, StoreValue::PowerDcPolicy);
    s.DCPowerPolicyVersion = ReadStoreScalar(device, StoreValue::DCPowerPolicyVersion);
    s.ACPowerPolicyVersion = ReadStoreScalar(device, StoreValue::ACPowerPolicyVersion);
    s.Compensation_4070400 = ReadStoreScalar(device, StoreValue::Compensation_4070400);
}

void LoadRotationAndScaling(HWND dialog, HKEY device) {
    uint32_t displaySize = ReadStoreFlag(device, StoreValue::DisplaySize);
    DWORD codeLength = 0;
    const uint32_t rotationConfig = ReadStoreFlag(device, StoreValue::RotationConfig, &codeLength);
    // A rotation code that was not read in full makes the size useless too. Size 0 has equal
    // sides, so RotationItemFromStore treats it as wide and gives item 0 for code 0.
    if (codeLength != kScalarSize) displaySize = 0;
    SelectRotationAndScaling(dialog, displaySize, rotationConfig, DriverSettings.Compensation_4070400);
}

// The box follows PowerDcPolicy alone; DCUserPreferencePolicy is not consulted. A level outside
// 1..6 is shown at the nearest end of the slider, while the working copy keeps the loaded level.
void ShowDpstState(HWND dialog) {
    SendMessageW(UiState.dpstSlider, TBM_SETPOS, TRUE, DpstPositionForLevel(DriverSettings.PowerDpstAggressivenessLevel));
    SetBoxChecked(DialogControl(dialog, IDC_MAIN_DPST_CHECK), (DriverSettings.PowerDcPolicy & kDpstBit) != 0);
}

// Inverse of DpstPositionForLevel inside its range: position 0 is level 1 and position 5 is level
// 6. A loaded level of 9 is shown at position 5 and so becomes 6 here. Call it before
// WriteDeviceScalars, which writes the level from the working copy.
void TakeDpstLevel() { DriverSettings.PowerDpstAggressivenessLevel = TrackbarPosition(UiState.dpstSlider) + 1; }

long RotationSelection(HWND dialog) { return ListSelection(DialogControl(dialog, IDC_MAIN_ROTATION_LIST)); }

void Write3D() {
    WithKeyForCommit(StoreValue::Default3D,
                     [](HKEY key) { WriteStoreRecord(key, StoreValue::Default3D, DriverSettings.settings3D); });
}

// The size comes from the store because the working copy has no field for it here. A selection of
// -1 survives the narrowing to int and is refused by EncodeRotation, which then leaves the
// rotation values unfilled.
bool EncodeStoredRotation(HKEY device, long item, RotationValues* rotation) {
    return EncodeRotation(static_cast<int>(item), ReadStoreScalar(device, StoreValue::DisplaySize), rotation);
}

// Writes six of the seven scalars that LoadDeviceScalars reads; the seventh, Compensation_4070400,
// is left to WriteScaling. The casts to unsigned keep the bit pattern of the signed fields.
void WriteDeviceScalars(HKEY device) {
    const DriverSettingsRecord& s = DriverSettings;
    WriteStoreScalar(device, StoreValue::DisplayDeviceMode, static_cast<uint32_t>(s.DisplayDeviceMode));
    WriteStoreScalar(device, StoreValue::PowerDpstAggressivenessLevel, static_cast<uint32_t>(s.PowerDpstAggressivenessLevel));
    WriteStoreScalar(device, StoreValue::DCUserPreferencePolicy, s.DCUserPreferencePolicy);
    WriteStoreScalar(device, StoreValue::PowerDcPolicy, s.PowerDcPolicy);
    WriteStoreScalar(device, StoreValue::DCPowerPolicyVersion, s.DCPowerPolicyVersion);
    WriteStoreScalar(device, StoreValue::ACPowerPolicyVersion, s.ACPowerPolicyVersion);
}

void WriteScaling(HKEY device) { WriteStoreScalar(device, StoreValue::Compensation_4070400, DriverSettings.Compensation_4070400); }

bool ScalingAnnounced() { return DriverSettings.Compensation_4070400 <= kLargestAnnouncedScaling; }

// Expects values filled by a successful EncodeRotation, where displaySize packs the same two sides
// as rotationX and rotationY. Writing only some of the four would leave a size and a code that
// RotationItemFromStore reads as another item.
void WriteRotation(HKEY device, const RotationValues& rotation) {
    WriteStoreScalar(device, StoreValue::DisplaySize, rotation.displaySize);
    WriteStoreScalar(device, StoreValue::RotationX, rotation.rotationX);
    WriteStoreScalar(device, StoreValue::RotationY, rotation.rotationY);
    WriteStoreScalar(device, StoreValue::RotationConfig, rotation.rotationConfig);
}

// Changes the working copy only; the stored record stays as it is until Write3D runs.
void ResetSettings3D() { DriverSettings.settings3D = Settings3D{kCustom3DMode, 1, 1, 0, 0}; }
