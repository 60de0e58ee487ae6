// LoadImageW without LR_SHARED gives icons of exactly the asked size that the program owns and
// must destroy; the icon WM_SETICON answers is the one set before, which only this file sets.
#include "app/window_icons.h"

#include "resources/core/resource.h"
#include "settings/ui_state.h"
#include "settings/window_scale.h"

namespace {

void ReplaceIcon(HWND dialog, WPARAM which, HICON icon) {
    const auto previous =
        reinterpret_cast<HICON>(SendMessageW(dialog, WM_SETICON, which, reinterpret_cast<LPARAM>(icon)));
    if (previous && previous != icon) DestroyIcon(previous);
}

HICON LoadPanelIcon(int metric) {
    const int size = SystemMetricAtDpi(metric, UiState.windowDpi);
    return static_cast<HICON>(
        LoadImageW(UiState.moduleInstance, MAKEINTRESOURCEW(IDI_PANEL_ICON), IMAGE_ICON, size, size, 0));
}

}  // namespace

void SetSmallWindowIcon(HWND dialog) { ReplaceIcon(dialog, ICON_SMALL, LoadPanelIcon(SM_CXSMICON)); }

void SetBigWindowIcon(HWND dialog) { ReplaceIcon(dialog, ICON_BIG, LoadPanelIcon(SM_CXICON)); }

void SetWindowIcons(HWND dialog) {
    SetBigWindowIcon(dialog);
    SetSmallWindowIcon(dialog);
}

void ReleaseWindowIcons(HWND dialog) {
    ReplaceIcon(dialog, ICON_BIG, nullptr);
    ReplaceIcon(dialog, ICON_SMALL, nullptr);
}
