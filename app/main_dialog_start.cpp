// The main dialog is created with the one dialog procedure, which then hands each message to its
// handler; start-up alone names the procedure.
#include "app/main_dialog_start.h"

#include "app/common_controls.h"
#include "app/core/show_again.h"
#include "app/main_dialog.h"
#include "app/panel_dialog.h"
#include "app/posted_pointer_filter.h"
#include "resources/core/resource.h"
#include "settings/ui_state.h"

HWND CreateMainDialog(HINSTANCE instance) {
    // The templates use the trackbar and tab classes, which exist only once registered; without
    // them the dialog cannot be created, which start-up reports with its exit code.
    RegisterCommonControlClasses();
    UiState.moduleInstance = instance;
    InstallPostedPointerFilter();
    const HWND dialog = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_MAIN_DIALOG), nullptr, PanelDialogProc, 0);
    UiState.mainDialog = dialog;
    return dialog;
}

void ShowMainDialog(HWND dialog) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    ShowNormallyAgainIfNeeded(dialog);
    UpdateWindow(dialog);
    SetTimer(dialog, kStartUpTimerId, kStartUpTimerDelayMs, nullptr);
}

void ShowNormallyAgainIfNeeded(HWND dialog) {
    const WindowShowState state{IsIconic(dialog) != FALSE, IsZoomed(dialog) != FALSE, IsWindowVisible(dialog) != FALSE};
    if (NeedsShowingAgain(state)) ShowWindow(dialog, SW_SHOWNORMAL);
}
