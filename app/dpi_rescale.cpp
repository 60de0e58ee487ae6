// Rescaling follows the dialog manager's own creation steps: the template's font at the new DPI,
// dialog units from that font, every control at its template rectangle in those units. Under
// Wine, which has one scale for all monitors, GetDpiForWindow never changes, so the new scale is
// always the one WM_DPICHANGED carries.
#include "app/dpi_rescale.h"

#include <commctrl.h>

#include "app/page_host.h"
#include "app/window_icons.h"
#include "colour/gamma_preview.h"
#include "resources/core/resource.h"
#include "settings/dialog_scale.h"
#include "settings/text_fit.h"
#include "settings/ui_state.h"

namespace {

// Windows 10 1703: DDC_DISABLE_ALL and DCDC_DISABLE_FONT_UPDATE | DCDC_DISABLE_RELAYOUT.
constexpr int kDialogRescalingOff = 0x0001;
constexpr int kControlRescalingOff = 0x0001 | 0x0002;
constexpr int kThumbLengthAt96 = 21;  // a trackbar without TBS_ENABLESELRANGE, as the templates have it
using SetBehaviour = BOOL(WINAPI*)(HWND, int, int);
using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

template <typename Function>
Function User32Function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The main dialog, then its pages in page order, each with its template.
struct Dialogs {
    HWND windows[1 + kPageCount];
    int templates[1 + kPageCount];
};

Dialogs PanelDialogs(HWND mainDialog) {
    Dialogs dialogs{{mainDialog}, {IDD_MAIN_DIALOG}};
    for (int i = 0; i < kPageCount; ++i) {
        dialogs.windows[1 + i] = UiState.pages[i];
        dialogs.templates[1 + i] = kPageTemplates[i];
    }
    return dialogs;
}

HFONT FontFor(HWND mainDialog, const DialogTemplate& main, UINT dpi) {
    return CreateTemplateFont(reinterpret_cast<HFONT>(SendMessageW(mainDialog, WM_GETFONT, 0, 0)), main, dpi);
}

bool IsTrackbar(HWND window) {
    wchar_t className[32];
    return GetClassNameW(window, className, 32) && lstrcmpiW(className, TRACKBAR_CLASSW) == 0;
}

// A trackbar takes its thumb's length from the scale when it is created (21 px at 96 dpi, then in
// proportion) and never again; only a fixed-length trackbar accepts a new one. The style stays:
// Wine's trackbar takes the creation length back when its style changes without it.
void SetThumbLength(HWND trackbar, UINT dpi) {
    SetWindowLongW(trackbar, GWL_STYLE, GetWindowLongW(trackbar, GWL_STYLE) | TBS_FIXEDLENGTH);
    SendMessageW(trackbar, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(MulDiv(kThumbLengthAt96, static_cast<int>(dpi), 96)), 0);
}

// The dialog manager makes a dialog's controls in template order, each below the last, so the
// child list and the template rows go in step.
void LayOutControls(HWND dialog, const DialogTemplate& layout, HFONT font, DialogUnits units, UINT dpi) {
    size_t row = 0;
    for (HWND control = GetWindow(dialog, GW_CHILD); control && row < layout.items.size();
         control = GetWindow(control, GW_HWNDNEXT), ++row) {
        const DialogItemTemplate& item = layout.items[row];
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // A combo box takes the height as its drop-down list's, and sizes its field from the font.
        const RECT rect = DialogUnitRect(item.x, item.y, item.cx, item.cy, units);
        SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        if (IsTrackbar(control)) SetThumbLength(control, dpi);
    }
}

}  // namespace

void SwitchOffSystemDialogRescaling(HWND mainDialog) {
    for (HWND dialog : PanelDialogs(mainDialog).windows)
        if (dialog) SwitchOffSystemPageRescaling(dialog);
}

void SwitchOffSystemPageRescaling(HWND dialog) {
    const auto forDialog = User32Function<SetBehaviour>("SetDialogDpiChangeBehavior");
    const auto forControl = User32Function<SetBehaviour>("SetDialogControlDpiChangeBehavior");
    if (!forDialog || !forControl) return;
    forDialog(dialog, kDialogRescalingOff, kDialogRescalingOff);
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
        forControl(control, kControlRescalingOff, kControlRescalingOff);
}

bool OnGetDpiScaledSize(HWND dialog, UINT dpi, SIZE* size) {
    const DialogTemplate main = LoadDialogTemplate(UiState.moduleInstance, IDD_MAIN_DIALOG);
    const HFONT font = FontFor(dialog, main, dpi);
    if (!font) return false;
    const DialogUnits units = DialogUnitsOf(font);
    DeleteObject(font);
    RECT frame = DialogUnitRect(0, 0, main.cx, main.cy, units);
    const auto style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE));
    // Windows 10 1607 and later; before that no window ever gets a new scale.
    const auto adjust = User32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
    if (adjust)
        adjust(&frame, style, FALSE, exStyle, dpi);
    else
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    *size = SIZE{frame.right - frame.left, frame.bottom - frame.top};
    return true;
}

void OnDpiChanged(HWND dialog, UINT dpi, const RECT& suggested) {
    // The system sends a scale change only for a new scale: one for the scale in use is not the
    // system's, and its rectangle nothing to move to.
    if (dpi == UiState.windowDpi) return;
    const Dialogs dialogs = PanelDialogs(dialog);
    const DialogTemplate main = LoadDialogTemplate(UiState.moduleInstance, IDD_MAIN_DIALOG);
    const HFONT font = FontFor(dialog, main, dpi);
    if (!font) return;
    UiState.windowDpi = dpi;
    const DialogUnits units = DialogUnitsOf(font);
    SetWindowPos(dialog, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    for (int i = 0; i < 1 + kPageCount; ++i)
        LayOutControls(dialogs.windows[i], LoadDialogTemplate(UiState.moduleInstance, dialogs.templates[i]), font, units,
                       dpi);
    // Every control now shows the new font; the dialogs' own creation fonts are the dialog
    // manager's to delete.
    if (UiState.dialogFont) DeleteObject(UiState.dialogFont);
    UiState.dialogFont = font;
    PlacePages(dialog);
    SizeCurvePicture();
    for (HWND each : dialogs.windows) ForgetFittedWidths(each);
    FitPanelTexts(dialog);
    RebuildGammaRamp();
    SetWindowIcons(dialog);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}
