// LoadIconA hands out the module's shared icons: nothing to delete when they are set again.
#include "app/window_icons.h"

#include "resources/core/resource.h"
#include "settings/ui_state.h"

void SetWindowIcons(HWND dialog) {
    const HICON big = LoadIconA(UiState.moduleInstance, MAKEINTRESOURCEA(IDI_PANEL_ICON));
    SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    const HICON small = LoadIconA(UiState.moduleInstance, MAKEINTRESOURCEA(IDI_PANEL_ICON));
    SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}
