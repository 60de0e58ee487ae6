// OK and Apply write the working copy back in a fixed order, one key open at a time, and then
// restart the companions and set the screen mode; what could not be stored is reported after the
// last step. Cancel and Recovery Default touch memory only.
#include "app/settings_commit.h"

#include "app/commit_guard.h"
#include "app/commit_report.h"
#include "app/control_refresh.h"
#include "colour/colour_store.h"
#include "colour/gamma_preview.h"
#include "companions/hotkey_store.h"
#include "companions/process_search.h"
#include "companions/tray_commands.h"
#include "display/display_store.h"
#include "display/mode_lists.h"
#include "settings/store_registry.h"
#include "settings/ui_state.h"

namespace {

void CommitDevice(HWND dialog, HWND trayWindow, long rotationSelection, int scalingCommandOffset) {
    WithKeyForCommit(StoreValue::ColorExDisplay0, [&](HKEY device) {
        RotationValues rotation{};
        const bool rotationKnown = EncodeStoredRotation(device, rotationSelection, &rotation);
        WriteDeviceScalars(device);
        WriteColourData(device);
        WriteScaling(device);
        if (ScalingAnnounced()) PostTrayCommand(trayWindow, kScalingCommandBase + scalingCommandOffset);
        // With no rotation selected (Device0 was unreadable at the last load) there is no rotation
        // to write, and any command would name one.
        if (UiState.rotationChanged && rotationKnown) {
            WriteRotation(device, rotation);
            PostTrayCommand(trayWindow, kRotationCommandBase + static_cast<int>(RotationSelection(dialog)));
        }
    });
}

}  // namespace

void CommitSettings(HWND dialog, bool closeAfter) {
    BeginCommit(dialog);
    StoreFailures = StoreFailuresRecord{};
    CommitTrayIcon();
    const HWND trayWindow = FindTrayWindow();
    TakeDpstLevel();
    const long rotationSelection = RotationSelection(dialog);
    Write3D();
    // The tray reads n of 202 + n as the last box state written before it; 0 when none was.
    int lastBoxState = StoreHotKeySwitch();
    const int graphicsBalloon = CommitBalloons(trayWindow);
    if (graphicsBalloon != kKeyNotOpened) lastBoxState = graphicsBalloon;
    const int profileWarning = CommitProfileWarning();
    if (profileWarning != kKeyNotOpened) lastBoxState = profileWarning;
    StoreHotKeyTexts();
    CommitDevice(dialog, trayWindow, rotationSelection, lastBoxState == kKeyNotOpened ? 0 : lastBoxState);
    RestartPersistenceProcess();
    if (UiState.hotkeysChanged) RestartHotKeyProcess();
    const ModeAnswer mode = ApplyDisplayMode(dialog);
    ReportCommit(dialog, StoreFailures, mode);
    EndCommit(dialog);
    if (closeAfter || UiState.closeHeld) SendMessageW(dialog, WM_CLOSE, 0, 0);
}

void CancelEdits(HWND dialog, int displaySlot) {
    RestoreSavedColour(displaySlot);
    RebuildGammaRamp();
    SendMessageW(dialog, WM_CLOSE, 0, 0);
}

void RestoreDefaults(HWND, int displaySlot) {
    ResetSettings3D();
    ResetColourRecord(displaySlot);
    RefreshControls();
    RebuildGammaRamp();
}
