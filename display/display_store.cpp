// A read that finds nothing passes over silently: the 3D record keeps what it held, Device0
// scalars of any length but 4 become 0.
#include "display/display_store.h"

#include <commctrl.h>

#include "display/core/power_3d_rules.h"
#include "display/rotation_scaling_controls.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/core/driver_settings.h"
#include "settings/store_baseline.h"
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

void TakeDisplayInputs(HWND dialog, CommitInputsRecord& inputs) {
    inputs.settings.PowerDpstAggressivenessLevel = TrackbarPosition(UiState.dpstSlider) + 1;
    inputs.rotationSelection = ListSelection(DialogControl(dialog, IDC_MAIN_ROTATION_LIST));
}

void Write3D() {
    WithKeyForCommitStep(StoreValue::Default3D, [](HKEY key) {
        if (CommitWrites(key, StoreValue::Default3D))
            WriteStoreRecord(key, StoreValue::Default3D, CommitInputs.settings.settings3D);
    });
}

// The size comes from the store because the working copy has no field for it here. A selection of
// -1 survives the narrowing to int and is refused by EncodeRotation, which then leaves the
// rotation values unfilled.
bool EncodeStoredRotation(HKEY device, long item, RotationValues* rotation) {
    return EncodeRotation(static_cast<int>(item), ReadStoreScalar(device, StoreValue::DisplaySize), rotation);
}

void WriteDeviceScalars(HKEY device) {
    const DriverSettingsRecord& s = CommitInputs.settings;
    const struct {
        StoreValue value;
        uint32_t scalar;
    } scalars[] = {
        {StoreValue::DisplayDeviceMode, static_cast<uint32_t>(s.DisplayDeviceMode)},
        {StoreValue::PowerDpstAggressivenessLevel, static_cast<uint32_t>(s.PowerDpstAggressivenessLevel)},
        {StoreValue::DCUserPreferencePolicy, s.DCUserPreferencePolicy},
        {StoreValue::PowerDcPolicy, s.PowerDcPolicy},
        {StoreValue::DCPowerPolicyVersion, s.DCPowerPolicyVersion},
        {StoreValue::ACPowerPolicyVersion, s.ACPowerPolicyVersion},
    };
    for (const auto& scalar : scalars)
        if (CommitWrites(device, scalar.value)) WriteStoreScalar(device, scalar.value, scalar.scalar);
}

bool CommitScaling(HKEY device, uint32_t* compensation) {
    if (!CommitWrites(device, StoreValue::Compensation_4070400)) {
        DWORD length = 0;
        *compensation = ReadStoreFlag(device, StoreValue::Compensation_4070400, &length);
        return length == kScalarSize;
    }
    WriteStoreScalar(device, StoreValue::Compensation_4070400, CommitInputs.settings.Compensation_4070400);
    *compensation = CommitInputs.settings.Compensation_4070400;
    return true;
}

bool ScalingAnnounced(uint32_t compensation) { return compensation <= kLargestAnnouncedScaling; }

bool CommitRotation(HKEY device, const RotationValues& rotation) {
    if (!CommitWritesAll(device, {StoreValue::DisplaySize, StoreValue::RotationX, StoreValue::RotationY,
                                  StoreValue::RotationConfig}))
        return false;
    WriteStoreScalar(device, StoreValue::DisplaySize, rotation.displaySize);
    WriteStoreScalar(device, StoreValue::RotationX, rotation.rotationX);
    WriteStoreScalar(device, StoreValue::RotationY, rotation.rotationY);
    WriteStoreScalar(device, StoreValue::RotationConfig, rotation.rotationConfig);
    return true;
}

// Changes the working copy only; the stored record stays as it is until Write3D runs.
void ResetSettings3D() { DriverSettings.settings3D = Settings3D{kCustom3DMode, 1, 1, 0, 0}; }
