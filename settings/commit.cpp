// OK and Apply write the working copy back in a fixed order, one key open at a time, and then
// restart the companions and set the screen mode. Cancel and Recovery Default touch memory only.
#include "settings/commit.h"

#include <commctrl.h>

#include "colour/gamma_preview.h"
#include "companions/hotkey_store.h"
#include "companions/process_search.h"
#include "companions/tray_commands.h"
#include "display/mode_lists.h"
#include "display/core/rotation_scaling.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/core/record_codec.h"
#include "settings/refresh.h"
#include "settings/core/store_coverage.h"
#include "settings/store_registry.h"
#include "settings/ui_state.h"

namespace {

constexpr uint32_t kLargestScalingForCommand = 2;

// Scalars are stored as four bytes of REG_BINARY, not as REG_DWORD. The cast to int32_t only suits
// the encoder and keeps the bit pattern.
void WriteScalar(HKEY key, StoreValue value, uint32_t scalar) {
    uint8_t bytes[kScalarSize];
    EncodeInt32(static_cast<int32_t>(scalar), bytes);
    WriteStoreValue(key, value, REG_BINARY, bytes, kScalarSize);
}

void WriteColorEx(HKEY key, StoreValue value, const ColorExRecord& record) {
    uint8_t bytes[kColorExRecordSize];
    EncodeColorEx(record, bytes);
    WriteStoreValue(key, value, REG_BINARY, bytes, kColorExRecordSize);
}

void WriteGammaRamp(HKEY key, StoreValue value, const GammaRamp& ramp) {
    uint8_t bytes[kGammaRampSize];
    EncodeGammaRamp(ramp, bytes);
    WriteStoreValue(key, value, REG_BINARY, bytes, kGammaRampSize);
}

void Write3D() {
    WithKeyForCommit(StoreValue::Default3D, [](HKEY key) {
        uint8_t bytes[kSettings3DSize];
        EncodeSettings3D(DriverSettings.settings3D, bytes);
        WriteStoreValue(key, StoreValue::Default3D, REG_BINARY, bytes, kSettings3DSize);
    });
}

// A value that is missing or not exactly four bytes long gives 0, so a partly filled buffer is not
// decoded.
uint32_t StoredDisplaySize(HKEY key) {
    uint8_t bytes[kScalarSize] = {};
    if (ReadStoreBytes(key, StoreValue::DisplaySize, bytes, kScalarSize) != kScalarSize) return 0;
    return static_cast<uint32_t>(DecodeInt32(bytes));
}

// CB_GETCURSEL answers -1 when nothing is selected, which EncodeRotation refuses.
long RotationSelection(HWND dialog) {
    return static_cast<long>(SendDlgItemMessageW(dialog, IDC_MAIN_ROTATION_LIST, CB_GETCURSEL, 0, 0));
}

// The driver's own values: written on every commit, changed or not, except colour data that the
// last load could not read in full and the user has not set since.
void WriteDeviceValues(HKEY key) {
    const DriverSettingsRecord& s = DriverSettings;
    WriteScalar(key, StoreValue::DisplayDeviceMode, static_cast<uint32_t>(s.DisplayDeviceMode));
    WriteScalar(key, StoreValue::PowerDpstAggressivenessLevel, static_cast<uint32_t>(s.PowerDpstAggressivenessLevel));
    WriteScalar(key, StoreValue::DCUserPreferencePolicy, s.DCUserPreferencePolicy);
    WriteScalar(key, StoreValue::PowerDcPolicy, s.PowerDcPolicy);
    WriteScalar(key, StoreValue::DCPowerPolicyVersion, s.DCPowerPolicyVersion);
    WriteScalar(key, StoreValue::ACPowerPolicyVersion, s.ACPowerPolicyVersion);
    // Without these four checks, a record that could not be read in full would be overwritten with
    // whatever the working copy holds. Each display's colour record and gamma ramp has a flag of
    // its own, so one unreadable value does not hold back the others.
    if (StoreCoverage.colorExWritable[0]) WriteColorEx(key, StoreValue::ColorExDisplay0, s.colorEx[0]);
    if (StoreCoverage.colorExWritable[1]) WriteColorEx(key, StoreValue::ColorExDisplay1, s.colorEx[1]);
    if (StoreCoverage.gammaWritable[0]) WriteGammaRamp(key, StoreValue::GammaDisplay0, s.gamma[0]);
    if (StoreCoverage.gammaWritable[1]) WriteGammaRamp(key, StoreValue::GammaDisplay1, s.gamma[1]);
    WriteScalar(key, StoreValue::Compensation_4070400, s.Compensation_4070400);
}

void WriteRotation(HKEY key, const RotationValues& values) {
    WriteScalar(key, StoreValue::DisplaySize, values.displaySize);
    WriteScalar(key, StoreValue::RotationX, values.rotationX);
    WriteScalar(key, StoreValue::RotationY, values.rotationY);
    WriteScalar(key, StoreValue::RotationConfig, values.rotationConfig);
}

void CommitDevice(HWND dialog, HWND trayWindow, long rotationSelection, int scalingCommandOffset) {
    // ColorExDisplay0 only names the key to open here; the power, colour, scaling and rotation
    // values are all written through this one handle.
    WithKeyForCommit(StoreValue::ColorExDisplay0, [&](HKEY key) {
        RotationValues rotation{};
        // The size is read while the store still holds the old one, before WriteRotation replaces
        // it. A selection outside 0..3 makes rotationKnown false, and the zeroed rotation is then
        // not used.
        const bool rotationKnown = EncodeRotation(rotationSelection, StoredDisplaySize(key), &rotation);
        WriteDeviceValues(key);
        // Value 4 is written to the store above but posts no command. The offset added to the
        // command is the box state handed over by CommitSettings, not the scaling value.
        if (DriverSettings.Compensation_4070400 <= kLargestScalingForCommand)
            PostTrayCommand(trayWindow, kScalingCommandBase + scalingCommandOffset);
        // With no rotation selected (Device0 was unreadable at the last load) there is no rotation
        // to write, and any command would name one.
        if (UiState.rotationChanged && rotationKnown) {
            // The four values are written before the command is posted, so the store already holds
            // the new rotation when the command goes out.
            WriteRotation(key, rotation);
            PostTrayCommand(trayWindow, kRotationCommandBase + static_cast<int>(RotationSelection(dialog)));
        }
    });
}

}  // namespace

// The working copy is completed from the slider first, then the stores are written, and only then
// are processes restarted and the screen mode changed. The box states are collected on the way
// because CommitDevice needs the last one for its scaling command.
void CommitSettings(HWND dialog, bool closeAfter) {
    CommitTrayIcon();
    const HWND trayWindow = FindTrayWindow();
    // Slider positions start at 0 and levels at 1, so position 5 is stored as level 6. This has to
    // come before CommitDevice, which writes the level from the working copy.
    DriverSettings.PowerDpstAggressivenessLevel = static_cast<int32_t>(SendMessageW(UiState.dpstSlider, TBM_GETPOS, 0, 0)) + 1;
    const long rotationSelection = RotationSelection(dialog);
    Write3D();
    // The tray reads n of 202 + n as the last box state written before it; 0 when none was.
    int lastBoxState = StoreHotKeySwitch();
    // Each later box state replaces the earlier one unless its key did not open. With the switch
    // at 1, the balloons at 0 and the profile warning's key not opened, lastBoxState ends as 0.
    const int graphicsBalloon = CommitBalloons(trayWindow);
    if (graphicsBalloon != kKeyNotOpened) lastBoxState = graphicsBalloon;
    const int profileWarning = CommitProfileWarning();
    if (profileWarning != kKeyNotOpened) lastBoxState = profileWarning;
    StoreHotKeyTexts();
    // If none of the three keys opened, lastBoxState still holds kKeyNotOpened, which must not be
    // added to a command number; 0 takes its place.
    CommitDevice(dialog, trayWindow, rotationSelection, lastBoxState == kKeyNotOpened ? 0 : lastBoxState);
    // This restart happens on every commit, while the hot-key process is restarted only when its
    // settings changed.
    RestartPersistenceProcess();
    if (UiState.hotkeysChanged) RestartHotKeyProcess();
    ApplyDisplayMode(dialog);
    // SendMessageW returns only after the close has been handled, so the dialog must not be used
    // after this line.
    if (closeAfter) SendMessageW(dialog, WM_CLOSE, 0, 0);
}

// Puts back the gamma ramp and colour record of the given display slot only; the other slot and
// the 3D, power and scaling fields are not touched here. displaySlot indexes the arrays unchecked,
// so the caller must pass a valid slot.
void CancelEdits(HWND dialog, int displaySlot) {
    DriverSettings.gamma[displaySlot] = DriverSettings.gammaSaved[displaySlot];
    DriverSettings.colorEx[displaySlot] = DriverSettings.colorExSaved[displaySlot];
    RebuildGammaRamp();
    SendMessageW(dialog, WM_CLOSE, 0, 0);
}

// Resets the 3D options and the colour record of one display slot. Power, scaling, rotation and
// the other slot keep their values, and the store changes only with a later CommitSettings.
void RestoreDefaults(HWND, int displaySlot) {
    // The mode is set to custom together with the options, so that Refresh3DControls checks the
    // custom box and enables the option lists.
    DriverSettings.settings3D = Settings3D{kCustom3DMode, 1, 1, 0, 0};
    ColorExRecord& record = DriverSettings.colorEx[displaySlot];
    for (int ch = 0; ch < kChannelCount; ++ch) {
        record.gamma[ch] = kDefaultGamma;
        record.brightness[ch] = kDefaultBrightness;
        record.contrast[ch] = kDefaultContrast;
        record.saturation[ch] = kDefaultSaturation;
    }
    record.hue = kDefaultHue;
    // With this the gamma, brightness, contrast, saturation, hue and reserved fields are all set,
    // so none of them keeps a value from before the reset.
    record.reserved = 0;
    // The defaults count as set by the user, so a commit may write this record even if the last
    // load could not read the stored one in full.
    MarkColorExSet(displaySlot);
    // Comes after the working copy is complete, because the controls are shown from it.
    RefreshControls();
    RebuildGammaRamp();
}
