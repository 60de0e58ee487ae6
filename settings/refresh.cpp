// The one place where the power, 3D and colour working copy becomes what the user sees. Every
// control is reached through UiState, whichever dialog's message led here.
#include "settings/refresh.h"

#include <windows.h>
#include <commctrl.h>

#include <initializer_list>

#include "settings/dialog_items.h"
#include "settings/list_selection.h"
#include "colour/core/colour_mapping.h"
#include "display/core/power_3d_rules.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "text/text_slots.h"

namespace {

HWND MainControl(int id) { return DialogItem(UiState.mainDialog, id); }
HWND ColourControl(int id) { return DialogItem(UiState.pages[kColorPage], id); }

// Gives CB_ERR (-1) when nothing is selected. RefreshControls then counts the source as battery,
// since only item 0 is not, and the hue controls are hidden.
long Selection(HWND list) { return static_cast<long>(SendMessageW(list, CB_GETCURSEL, 0, 0)); }

// The refresh runs on every slider move: a control already showing what it should is left alone,
// since every change makes it redraw (and the trackbars' redraws rebuild the curve picture).
void ShowAll(std::initializer_list<HWND> windows, bool shown) {
    // Tests the window's own style bit, because IsWindowVisible is also false for a control on a
    // hidden page and would have it shown again at every refresh.
    for (HWND window : windows)
        if (((GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0) != shown) ShowWindow(window, shown ? SW_SHOW : SW_HIDE);
}

// Disabling a disabled control still sends it WM_CANCELMODE and asks the window manager.
void SetEnabled(HWND window, bool enabled) {
    if ((IsWindowEnabled(window) != FALSE) != enabled) EnableWindow(window, enabled);
}

// A trackbar clamps a position outside its range, so such a position never matches and is sent
// again on each refresh.
void SetPosition(HWND slider, int position) {
    if (SendMessageW(slider, TBM_GETPOS, 0, 0) != position) SendMessageW(slider, TBM_SETPOS, TRUE, position);
}

void SetLabel(HWND label, const char* text) {
    char shown[64];
    // The buffer holds 63 characters and the terminator. A length of 63 may be a cut text, so it
    // is not compared and the label is simply set; up to 62 the text is known to be whole.
    if (GetWindowTextA(label, shown, sizeof shown) < static_cast<int>(sizeof shown) - 1 && lstrcmpA(shown, text) == 0) return;
    SetWindowTextA(label, text);
}

void RefreshPowerControls(bool onBattery, bool dpstChecked) {
    SetEnabled(MainControl(IDC_MAIN_DPST_CHECK), onBattery);
    // The slider and its end labels need both battery power and the tick. Off battery the box is
    // only disabled and keeps its tick, so they come back with the battery source.
    ShowAll({UiState.dpstSlider, MainControl(IDC_MAIN_DPST_LEFT_LABEL), MainControl(IDC_MAIN_DPST_RIGHT_LABEL)},
            onBattery && dpstChecked);
    // The one list serves both sources: it shows the DC word on battery and the AC word otherwise,
    // so it has to be selected anew when the source changes.
    const uint32_t word = onBattery ? DriverSettings.DCPowerPolicyVersion : DriverSettings.ACPowerPolicyVersion;
    SelectListItem(MainControl(IDC_MAIN_POWER_PLAN_LIST), PowerPlanItem(word));
}

void Refresh3DControls() {
    const Settings3D& settings = DriverSettings.settings3D;
    const bool custom = settings.mode == kCustom3DMode;
    SendMessageW(MainControl(IDC_MAIN_CUSTOM_3D_CHECK), BM_SETCHECK, custom ? BST_CHECKED : BST_UNCHECKED, 0);
    // In custom mode the mode is no preset, so the list keeps its last selection and is only
    // disabled below.
    if (!custom) SelectListItem(UiState.presetCombo, settings.mode);
    SelectListItem(DialogItem(UiState.pages[kHotKeyPage], IDC_HOTKEY_DISPLAY_MODE_LIST), DriverSettings.DisplayDeviceMode);
    // The stored values serve directly as list indexes, except anisotropy, which AnisotropyItem
    // turns into one. A value the list does not hold clears the selection: in a list of three
    // items, a 3 shows nothing.
    SelectListItem(MainControl(IDC_MAIN_TEXTURE_QUALITY_LIST), settings.textureQuality);
    SelectListItem(MainControl(IDC_MAIN_ANISOTROPY_LIST), AnisotropyItem(settings.anisotropy));
    SelectListItem(MainControl(IDC_MAIN_VERTEX_PROCESSING_LIST), settings.vertexProcessing);
    SelectListItem(MainControl(IDC_MAIN_VSYNC_LIST), settings.vSync);
    static const int kCustomControls[] = {IDC_MAIN_TEXTURE_QUALITY_LABEL,  IDC_MAIN_ANISOTROPY_LABEL,
                                          IDC_MAIN_VERTEX_PROCESSING_LABEL, IDC_MAIN_VSYNC_LABEL,
                                          IDC_MAIN_TEXTURE_QUALITY_LIST,   IDC_MAIN_VERTEX_PROCESSING_LIST,
                                          IDC_MAIN_ANISOTROPY_LIST,        IDC_MAIN_VSYNC_LIST};
    // The custom controls and the preset list are enabled in opposition, so one of the two ways of
    // choosing is open at a time.
    for (int id : kCustomControls) SetEnabled(MainControl(id), custom);
    SetEnabled(UiState.presetCombo, !custom);
}

void RefreshColourControls(int slot) {
    const long channelItem = Selection(ColourControl(IDC_COLOR_CHANNEL_LIST));
    const int ch = ShownChannel(channelItem);
    // Hue is shown only with the first channel item selected.
    ShowAll({UiState.colorSliders[kHueSlider], ColourControl(IDC_COLOR_HUE_CAPTION), ColourControl(IDC_COLOR_HUE_VALUE)},
            channelItem == 0);

    const ColorExRecord& record = DriverSettings.colorEx[slot];
    const ColourPositions positions = PositionsForRecord(record, ch);
    // The loop below pairs these with UiState.colorSliders by index, so both must keep the same
    // order.
    const int ordered[kColorSliderCount] = {positions.brightness, positions.contrast, positions.gamma,
                                            positions.saturation, positions.hue};
    // The hue slider is set even while hidden, so it is already right when it is shown again.
    for (int i = 0; i < kColorSliderCount; ++i) SetPosition(UiState.colorSliders[i], ordered[i]);

    const ColourLabelValues labels = LabelValuesForRecord(record, ch);
    SetLabel(ColourControl(IDC_COLOR_BRIGHTNESS_VALUE), NumberToSlot(labels.brightness));
    SetLabel(ColourControl(IDC_COLOR_CONTRAST_VALUE), NumberToSlot(labels.contrast));
    // The gamma value comes as two whole numbers: 1 and 5 show as "1.5".
    SetLabel(ColourControl(IDC_COLOR_GAMMA_VALUE), FormatToSlot("%d.%d", labels.gammaWhole, labels.gammaTenth));
    SetLabel(ColourControl(IDC_COLOR_SATURATION_VALUE), NumberToSlot(labels.saturation));
    SetLabel(ColourControl(IDC_COLOR_HUE_VALUE), NumberToSlot(labels.hue));
}

}  // namespace

// The power source, the DPST tick and the colour channel are taken from the controls themselves,
// so a caller must have set those before calling this.
void RefreshControls() {
    const bool onBattery = Selection(MainControl(IDC_MAIN_POWER_SOURCE_LIST)) != 0;
    const bool dpstChecked = SendMessageW(MainControl(IDC_MAIN_DPST_CHECK), BM_GETCHECK, 0, 0) == BST_CHECKED;
    const int slot = CurrentDisplaySlot();
    RefreshPowerControls(onBattery, dpstChecked);
    Refresh3DControls();
    RefreshColourControls(slot);
}
