// A second start-up floor: the panel's own four dialog templates (the main dialog and its three
// pages as children of the tab control), created and shown with no code behind them. Its distance
// to the plain floor is what the templates' controls cost; its distance to the panel is the
// panel's own work.
#include <windows.h>
#include <commctrl.h>

#include <initializer_list>

#include "resources/resource.h"

namespace {

INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

INT_PTR CALLBACK MainProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        const HWND tab = GetDlgItem(dialog, IDC_MAIN_PAGE_TAB);
        for (int page : {IDD_COLOR_PAGE, IDD_HOTKEY_PAGE, IDD_SYSTEM_INFO_PAGE})
            CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(page), tab, PageProc, 0);
        return TRUE;
    }
    case WM_CLOSE: DestroyWindow(dialog); return TRUE;
    case WM_DESTROY: PostQuitMessage(0); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    const HWND dialog = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_MAIN_DIALOG), nullptr, MainProc, 0);
    if (!dialog) return 1;
    ShowWindow(dialog, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
