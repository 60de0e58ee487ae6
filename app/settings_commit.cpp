// OK and Apply write the working copy back in a fixed order, one key open at a time, and then
// restart the companions and set the screen mode; what could not be stored is reported after the
// last step. A value that another program changed since the last load, and the user did not, is
// left as that program stored it, and what the tray is told follows what stays stored. Cancel and
// Recovery Default touch memory only.
#include "app/settings_commit.h"

#include "app/commit_guard.h"
#include "app/commit_inputs_take.h"
#include "app/commit_report.h"
#include "app/control_refresh.h"
#include "app/main_dialog.h"
#include "app/mode_prompt.h"
#include "app/store_follow.h"
#include "colour/colour_store.h"
#include "colour/gamma_preview.h"
#include "companions/hotkey_store.h"
#include "companions/process_search.h"
#include "companions/tray_commands.h"
#include "display/display_store.h"
#include "display/mode_lists.h"
#include "settings/core/driver_settings.h"
#include "settings/message_wait.h"
#include "settings/store_baseline.h"
#include "settings/store_registry.h"
#include "settings/ui_state.h"

namespace {

void CommitDevice(HWND trayWindow, int scalingCommandOffset) {
    WithKeyForCommitStep(StoreValue::ColorExDisplay0, [&](HKEY device) {
        const long rotationSelection = CommitInputs.rotationSelection;
        RotationValues rotation{};
        const bool rotationKnown = EncodeStoredRotation(device, rotationSelection, &rotation);
        WriteDeviceScalars(device);
        WriteColourData(device);
        uint32_t compensation = 0;
        if (CommitScaling(device, &compensation) && ScalingAnnounced(compensation))
            PostTrayCommand(trayWindow, kScalingCommandBase + scalingCommandOffset);
        // With no rotation selected (Device0 was unreadable at the last load) there is no rotation
        // to write, and any command would name one. A rotation left as another program stored it
        // is not announced: the command would name the panel's.
        if (UiState.rotationChanged && rotationKnown && CommitRotation(device, rotation))
            PostTrayCommand(trayWindow, kRotationCommandBase + static_cast<int>(rotationSelection));
    });
}

}  // namespace

void CommitSettings(HWND dialog, bool closeAfter) {
    FinishStartUp(dialog);
    BeginCommit(dialog);
    StoreFailures = StoreFailuresRecord{};
    // Its waits let messages reach the controls: everything is taken before the first of them.
    TakeCommitInputs(dialog, CommitInputs);
    const ModeListsPick modePick = TakeModeLists(dialog);
    DriverSettings.PowerDpstAggressivenessLevel = CommitInputs.settings.PowerDpstAggressivenessLevel;
    CommitTrayIcon();
    const HWND trayWindow = FindTrayWindow();
    Write3D();
    // The tray reads n of 202 + n as the last box state written before it; 0 when none was.
    int lastBoxState = StoreHotKeySwitch();
    const int graphicsBalloon = CommitBalloons(trayWindow);
    if (graphicsBalloon != kNoStateWritten) lastBoxState = graphicsBalloon;
    const int profileWarning = CommitProfileWarning();
    if (profileWarning != kNoStateWritten) lastBoxState = profileWarning;
    StoreHotKeyTexts();
    CommitDevice(trayWindow, lastBoxState == kNoStateWritten ? 0 : lastBoxState);
    RestartPersistenceProcess();
    if (UiState.hotkeysChanged) RestartHotKeyProcess();
    // Nothing of the driver's store is written from here on, and a mode the user has not kept
    // yet was never stored: a logoff no longer cuts a commit short.
    EndCommitStoreSteps(dialog);
    const ModeAnswer mode = ApplyDisplayMode(dialog, modePick, AskToKeepMode);
    ReportCommit(dialog, StoreFailures, mode);
    EndCommit(dialog);
    // A value the commit left as another program stored it, and what came during the commit.
    FollowStore(dialog);
    if (closeAfter || UiState.commit.closeHeld) SendMessageW(dialog, WM_CLOSE, 0, 0);
    // After the close's own quit, so that the exit code is the one the held quit asked for.
    PostHeldQuit();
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
