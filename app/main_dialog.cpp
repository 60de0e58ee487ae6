// What the main dialog does for its own messages: set-up inside CreateDialogParamW, showing, the
// one-shot preview timer, notifications and destruction.
#include "app/main_dialog.h"

#include <commctrl.h>

#include "app/control_refresh.h"
#include "app/dpi_rescale.h"
#include "app/language.h"
#include "app/page_host.h"
#include "app/settings_load.h"
#include "app/store_follow.h"
#include "app/window_icons.h"
#include "colour/colour_controls.h"
#include "companions/process_entry_points.h"
#include "colour/gamma_preview.h"
#include "display/mode_lists.h"
#include "display/power_3d_handlers.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/ui_state.h"
#include "settings/window_scale.h"
#include "sysinfo/system_info_read.h"

namespace {

// Carries the main dialog from class registration to the end of the message loop. PanelDialogProc
// calls the set-up while CreateDialogParamW is still running, so the set-up works with the dialog
// it is handed, not UiState.mainDialog. Showing the window then refreshes the controls and starts
// a short timer that builds the first gamma ramp; later notifications rebuild it directly.
// Destruction releases what UiState holds and posts the quit message.
constexpr LCID kJapaneseJapan = 1041;

// The preview timer runs from the dialog's showing to the curve's first rebuild. KillTimer asks
// the wineserver even for a timer that is not there, and every notification (some twenty-five in a
// paint) would kill it.
bool g_previewTimerSet;

void StopPreviewTimer(HWND dialog) {
    if (!g_previewTimerSet) return;
    KillTimer(dialog, kPreviewTimerId);
    g_previewTimerSet = false;
}

// Made as the pages before it were, in the language and at the scale they now have: start-up
// ends before any scale change is handled.
void MakeSystemInfoPage() {
    const HWND page = CreateSystemInfoPage();
    if (!page) return;
    ApplyLanguageToPage(kSystemInfoPage);
    SwitchOffSystemPageRescaling(page);
}

void CollectControlHandles(HWND dialog) {
    static const int kColorSliderIds[kColorSliderCount] = {IDC_COLOR_BRIGHTNESS_SLIDER, IDC_COLOR_CONTRAST_SLIDER,
                                                           IDC_COLOR_GAMMA_SLIDER, IDC_COLOR_SATURATION_SLIDER,
                                                           IDC_COLOR_HUE_SLIDER};
    UiState.dpstSlider = DialogControl(dialog, IDC_MAIN_DPST_SLIDER);
    UiState.presetCombo = DialogControl(dialog, IDC_MAIN_PRESET_LIST);
    for (int i = 0; i < kColorSliderCount; ++i) UiState.colorSliders[i] = PageControl(kColorPage, kColorSliderIds[i]);
}

}  // namespace

void OnMainDialogInit(HWND dialog, DLGPROC pageProcedure) {
    UiState.windowDpi = DpiOfWindow(dialog);
    UiState.japaneseUi = GetUserDefaultLCID() == kJapaneseJapan;
    UiState.pageTab = DialogControl(dialog, IDC_MAIN_PAGE_TAB);
    CreatePages(pageProcedure);
    InsertPlaceholderTabs();
    PlacePages(dialog);
    FillModeLists(dialog);
    SizeCurvePicture();
    CollectControlHandles(dialog);
    SetDpstSliderRange();
    SetColourSliderRanges();
    FillLanguageList(dialog);
    const LONG tabStyle = GetWindowLongW(UiState.pageTab, GWL_STYLE);
    SetWindowLongW(UiState.pageTab, GWL_STYLE, tabStyle | WS_CHILD | WS_CLIPSIBLINGS);
    ApplyLanguage(dialog);
    LoadSettings(dialog);
    SetSmallWindowIcon(dialog);
    SwitchOffSystemDialogRescaling(dialog);
}

void OnMainDialogShown(HWND dialog) {
    RefreshControls();
    SendMessageW(DialogControl(dialog, IDC_MAIN_LANGUAGE_LIST), CB_SETCURSEL, 0, 0);
    UiState.rotationChanged = false;
    g_previewTimerSet = SetTimer(dialog, kPreviewTimerId, kPreviewTimerDelayMs, nullptr) != 0;
    ShowPage(kColorPage);
}

void OnPreviewTimer(HWND dialog) {
    KillTimer(dialog, kPreviewTimerId);
    g_previewTimerSet = false;
    RebuildGammaRamp();
}

void FinishStartUp(HWND dialog) {
    KillTimer(dialog, kStartUpTimerId);
    if (UiState.firstPaintFollowedUp) return;
    UiState.firstPaintFollowedUp = true;
    MakeSystemInfoPage();
    SetBigWindowIcon(dialog);
    ResolveProcessEntryPoints();
    StartFollowingStore(dialog);
}

void OnMainDialogNotify(HWND dialog, WPARAM controlId, const NMHDR* header) {
    if (controlId == IDC_MAIN_PAGE_TAB && header->hwndFrom == UiState.pageTab && header->code == TCN_SELCHANGE) {
        // A page chosen before start-up has ended may be one not made yet.
        FinishStartUp(dialog);
        ShowPage(kSelectedTab);
    }
    // Every notification redraws the curve, the trackbar's paint notifications included.
    StopPreviewTimer(dialog);
    RebuildGammaRamp();
}

void OnMainDialogDestroyed() {
    StopFollowingStore();
    ReleaseWindowIcons(UiState.mainDialog);
    if (UiState.previewBitmap) {
        DeleteObject(UiState.previewBitmap);
        UiState.previewBitmap = nullptr;
    }
    if (UiState.dialogFont) {
        DeleteObject(UiState.dialogFont);
        UiState.dialogFont = nullptr;
    }
    DetachSystemInfoRead(UiState.mainDialog);
    UiState.mainDialog = nullptr;
    PostQuitMessage(0);
}
