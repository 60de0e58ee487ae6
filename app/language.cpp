// Writing the label catalogue for the current language, and switching it at run time. Every text
// is set with the wide calls.
#include "app/language.h"

#include <commctrl.h>

#include "app/control_refresh.h"
#include "app/core/label_catalogue.h"
#include "app/page_host.h"
#include "app/settings_load.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/text_fit.h"
#include "settings/ui_state.h"

namespace {

// Main dialog controls go through the dialog passed in: during its creation mainDialog is null.
HWND DialogOf(LabelDialog dialog, HWND mainDialog) {
    switch (dialog) {
    case LabelDialog::Main: return mainDialog;
    case LabelDialog::Color: return UiState.pages[kColorPage];
    case LabelDialog::HotKey: return UiState.pages[kHotKeyPage];
    case LabelDialog::SystemInfo: return UiState.pages[kSystemInfoPage];
    }
    return nullptr;
}

const wchar_t* InLanguage(const wchar_t* japanese, const wchar_t* english) {
    return UiState.japaneseUi ? japanese : english;
}

void SetTabTexts() {
    // The tabs must already be in the control, because TCM_SETITEMW changes an existing tab and
    // adds none. Tab i takes text i, so kTabTexts and the tabs have to keep the same order.
    for (int i = 0; i < kPageCount; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // pszText is not const because the same structure also serves for reading a tab's text
        // back; setting an item only reads the string.
        item.pszText = const_cast<wchar_t*>(InLanguage(kTabTexts[i].japanese, kTabTexts[i].english));
        SendMessageW(UiState.pageTab, TCM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
}

void RefillList(const ListItems& list, HWND mainDialog) {
    const HWND control = DialogControl(DialogOf(list.dialog, mainDialog), list.listId);
    // Emptying first keeps a second language switch from appending the items again below the old
    // ones. It also drops the selection, which the callers have to set anew.
    SendMessageW(control, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < list.count; ++i)
        SendMessageW(control, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(InLanguage(list.items[i].japanese, list.items[i].english)));
}

// A page not made yet gets its labels when it is made.
void SetLabel(const LabelText& label, HWND mainDialog) {
    if (const HWND dialog = DialogOf(label.dialog, mainDialog))
        SetWindowTextW(DialogControl(dialog, label.controlId), InLanguage(label.japanese, label.english));
}

void SetLabels(const LabelText* labels, int count, HWND mainDialog) {
    for (int i = 0; i < count; ++i) SetLabel(labels[i], mainDialog);
}

void SetPageLabels(const LabelText* labels, int count, int page) {
    // With no main dialog passed in, a label of the main dialog resolves to null and so never
    // matches a page that exists.
    for (int i = 0; i < count; ++i)
        if (DialogOf(labels[i].dialog, nullptr) == UiState.pages[page]) SetLabel(labels[i], nullptr);
}

}  // namespace

void FillLanguageList(HWND dialog) { RefillList(kLanguageList, dialog); }

void ApplyLanguage(HWND dialog) {
    SetTabTexts();
    for (int i = 0; i < kListsInOrderCount; ++i) RefillList(kListsInOrder[i], dialog);
    // The refill has left these three lists with nothing selected, so each starts again at its
    // first item.
    SendMessageW(PageControl(kColorPage, IDC_COLOR_DISPLAY_LIST), CB_SETCURSEL, 0, 0);
    SendMessageW(PageControl(kColorPage, IDC_COLOR_CHANNEL_LIST), CB_SETCURSEL, 0, 0);
    SendMessageW(DialogControl(dialog, IDC_MAIN_POWER_SOURCE_LIST), CB_SETCURSEL, 0, 0);
    SetLabels(kLabelsBeforeDisplayModes, kLabelsBeforeDisplayModesCount, dialog);
    RefillList(kDisplayModeList, dialog);
    SetLabels(kLabelsAfterDisplayModes, kLabelsAfterDisplayModesCount, dialog);
    // Fitting comes last, since it has to work on the new texts.
    FitPanelTexts(dialog);
}

void ApplyLanguageToPage(int page) {
    SetPageLabels(kLabelsBeforeDisplayModes, kLabelsBeforeDisplayModesCount, page);
    SetPageLabels(kLabelsAfterDisplayModes, kLabelsAfterDisplayModesCount, page);
    FitDialogTexts(UiState.pages[page]);
}

void OnLanguageSelected() {
    // Index 1 is English; every other result selects Japanese. The flag has to change before
    // ApplyLanguage, which picks each text by it.
    UiState.japaneseUi = ListSelection(MainControl(IDC_MAIN_LANGUAGE_LIST)) != 1;
    ApplyLanguage(UiState.mainDialog);
    LoadSettings(UiState.mainDialog);
    RefreshControls();
    ShowPage(kColorPage);
    // Paints the page's invalid area at once instead of waiting for the message loop to run out of
    // other messages.
    UpdateWindow(UiState.pages[kColorPage]);
}
