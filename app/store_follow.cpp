// The follow reloads the store as a load does (its fallbacks, the rotation list's rules, both
// sides of the baseline) and then puts back, over what the load showed, each setting the user
// changed: the baseline then says what the store holds, and the user's pending change still
// differs from it.
#include "app/store_follow.h"

#include <cstring>

#include "app/commit_inputs_take.h"
#include "app/control_refresh.h"
#include "app/settings_load.h"
#include "colour/colour_store.h"
#include "colour/core/store_coverage.h"
#include "colour/gamma_preview.h"
#include "companions/core/hotkey_table.h"
#include "companions/core/tray_options.h"
#include "companions/hotkey_page.h"
#include "display/display_store.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/core/driver_settings.h"
#include "settings/core/record_codec.h"
#include "settings/store_baseline.h"
#include "settings/store_watch.h"
#include "settings/ui_state.h"

namespace {

// The scalars of the working copy that the user changes through a control's handler.
struct ScalarField {
    StoreValue value;
    uint32_t DriverSettingsRecord::*field;
};
const ScalarField kScalarFields[] = {
    {StoreValue::DCUserPreferencePolicy, &DriverSettingsRecord::DCUserPreferencePolicy},
    {StoreValue::PowerDcPolicy, &DriverSettingsRecord::PowerDcPolicy},
    {StoreValue::DCPowerPolicyVersion, &DriverSettingsRecord::DCPowerPolicyVersion},
    {StoreValue::ACPowerPolicyVersion, &DriverSettingsRecord::ACPowerPolicyVersion},
    {StoreValue::Compensation_4070400, &DriverSettingsRecord::Compensation_4070400},
};

// What the user has changed and not applied, as the controls and the working copy hold it.
struct UsersSettings {
    bool changed[kStoreValueCount];
    CommitInputsRecord shown;
    StoreCoverageRecord coverage;
    bool hotkeysChanged;
    bool rotationChanged;
    long scalingItem;
    bool scalingEnabled;
    DWORD editSelection[kHotKeyCount];
};

bool Changed(const UsersSettings& user, StoreValue value) { return user.changed[static_cast<int>(value)]; }

template <size_t N>
bool BaselineMemory(StoreValue value, uint8_t (&bytes)[N]) {
    const std::vector<uint8_t>& panel = StoreBaseline.values[static_cast<int>(value)].panel;
    if (panel.size() != N) return false;
    std::memcpy(bytes, panel.data(), N);
    return true;
}

// A load reads a short record over what memory holds: over a setting the user changed, memory
// holds again what it held at the baseline, so that the load gives what it would have given.
void PutBaselineMemoryBack(const UsersSettings& user) {
    uint8_t settings3D[kSettings3DSize];
    if (Changed(user, StoreValue::Default3D) && BaselineMemory(StoreValue::Default3D, settings3D))
        DriverSettings.settings3D = DecodeSettings3D(settings3D);
    for (int slot = 0; slot < kDisplaySlotCount; ++slot) {
        uint8_t record[kColorExRecordSize];
        if (!Changed(user, kColourValues[slot].colorEx) || !BaselineMemory(kColourValues[slot].colorEx, record)) continue;
        DriverSettings.colorEx[slot] = DecodeColorEx(record);
        DriverSettings.gamma[slot] = DriverSettings.gammaSaved[slot];
    }
}

UsersSettings TakeUsersSettings(HWND dialog) {
    UsersSettings user{};
    TakeCommitInputs(dialog, user.shown);
    for (const DriverStoreEntry& entry : kDriverStore)
        user.changed[static_cast<int>(entry.id)] =
            entry.typeWritten != StoreType::None && ChangedFromBaseline(entry.id, user.shown);
    user.coverage = StoreCoverage;
    user.hotkeysChanged = UiState.hotkeysChanged;
    user.rotationChanged = UiState.rotationChanged;
    const HWND scalingList = DialogControl(dialog, IDC_MAIN_SCALING_LIST);
    user.scalingItem = ListSelection(scalingList);
    user.scalingEnabled = IsWindowEnabled(scalingList) != FALSE;
    for (int i = 0; i < kHotKeyCount; ++i)
        SendMessageW(PageControl(kHotKeyPage, kHotKeyRows[i].editId), EM_GETSEL, reinterpret_cast<WPARAM>(&user.editSelection[i]), 0);
    return user;
}

void PutBackBoxes(const UsersSettings& user) {
    for (const TrayFlagBox& box : kTrayFlagBoxes)
        if (Changed(user, box.value))
            SetBoxChecked(PageControl(kHotKeyPage, box.checkId), user.shown.checked[static_cast<int>(box.value)]);
    if (Changed(user, StoreValue::HotKeysEnable)) {
        const bool enabled = user.shown.checked[static_cast<int>(StoreValue::HotKeysEnable)];
        SetBoxChecked(PageControl(kHotKeyPage, IDC_HOTKEY_ENABLE_CHECK), enabled);
        EnableHotKeyEdits(enabled);
    }
}

void PutBackTexts(const UsersSettings& user) {
    for (int i = 0; i < kHotKeyCount; ++i) {
        if (!Changed(user, kHotKeyRows[i].value)) continue;
        const HWND edit = PageControl(kHotKeyPage, kHotKeyRows[i].editId);
        SetWindowTextW(edit, user.shown.texts[static_cast<int>(kHotKeyRows[i].value)].c_str());
    }
    // The load set every text again: the caret goes back where the user was typing.
    for (int i = 0; i < kHotKeyCount; ++i)
        SendMessageW(PageControl(kHotKeyPage, kHotKeyRows[i].editId), EM_SETSEL, LOWORD(user.editSelection[i]),
                     HIWORD(user.editSelection[i]));
    UiState.hotkeysChanged = user.hotkeysChanged;
}

void PutBackWorkingCopy(HWND dialog, const UsersSettings& user) {
    DriverSettingsRecord& s = DriverSettings;
    const DriverSettingsRecord& shown = user.shown.settings;
    if (Changed(user, StoreValue::Default3D)) s.settings3D = shown.settings3D;
    for (int slot = 0; slot < kDisplaySlotCount; ++slot) {
        if (!Changed(user, kColourValues[slot].colorEx)) continue;
        s.colorEx[slot] = shown.colorEx[slot];
        s.gamma[slot] = shown.gamma[slot];
        StoreCoverage.colorExWritable[slot] = user.coverage.colorExWritable[slot];
        StoreCoverage.gammaWritable[slot] = user.coverage.gammaWritable[slot];
        StoreCoverage.colorExSet[slot] = user.coverage.colorExSet[slot];
    }
    // The level as the slider showed it: the slider, not the working copy, holds the user's.
    if (Changed(user, StoreValue::PowerDpstAggressivenessLevel)) s.PowerDpstAggressivenessLevel = shown.PowerDpstAggressivenessLevel;
    if (Changed(user, StoreValue::DisplayDeviceMode)) s.DisplayDeviceMode = shown.DisplayDeviceMode;
    for (const ScalarField& scalar : kScalarFields)
        if (Changed(user, scalar.value)) s.*scalar.field = shown.*scalar.field;
    ShowDpstState(dialog);
    if (Changed(user, StoreValue::Compensation_4070400)) {
        const HWND scalingList = DialogControl(dialog, IDC_MAIN_SCALING_LIST);
        SendMessageW(scalingList, CB_SETCURSEL, static_cast<WPARAM>(user.scalingItem), 0);
        EnableWindow(scalingList, user.scalingEnabled);
    }
    if (Changed(user, StoreValue::RotationConfig))
        SendMessageW(DialogControl(dialog, IDC_MAIN_ROTATION_LIST), CB_SETCURSEL,
                     static_cast<WPARAM>(user.shown.rotationSelection), 0);
    UiState.rotationChanged = user.rotationChanged;
}

}  // namespace

void StartFollowingStore(HWND dialog) { StartStoreWatch(dialog, kStoreChangedMessage); }

void StopFollowingStore() { StopStoreWatch(); }

void OnStoreChanged(HWND dialog) { SetTimer(dialog, kFollowTimerId, kFollowDelayMs, nullptr); }

void OnFollowTimer(HWND dialog) {
    KillTimer(dialog, kFollowTimerId);
    FollowStore(dialog);
}

void FollowStore(HWND dialog) {
    if (UiState.commit.running || !StoreChangedSinceBaseline()) return;
    const UsersSettings user = TakeUsersSettings(dialog);
    PutBaselineMemoryBack(user);
    // No control shows a ramp: the curve and the next commit's ramp are rebuilt from the record.
    // A ramp another program stored stays its own, as the commit's rule has it, until the user
    // sets that display's record: the ramp keeps the stored side the last load gave it.
    StoredRaw rampsBefore[kDisplaySlotCount];
    for (int slot = 0; slot < kDisplaySlotCount; ++slot)
        rampsBefore[slot] = StoreBaseline.values[static_cast<int>(kColourValues[slot].gamma)].stored;
    LoadSettings(dialog);
    for (int slot = 0; slot < kDisplaySlotCount; ++slot)
        StoreBaseline.values[static_cast<int>(kColourValues[slot].gamma)].stored = rampsBefore[slot];
    PutBackBoxes(user);
    PutBackTexts(user);
    PutBackWorkingCopy(dialog, user);
    RefreshControls();
    RebuildGammaRamp();
}
