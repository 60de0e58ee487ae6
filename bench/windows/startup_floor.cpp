// The start-up floor: one dialog from a template of the main dialog's size and style, shown and
// painted before the message loop as the panel is. What any dialog program costs to start under
// the same wineserver.
#include <windows.h>

namespace {

INT_PTR CALLBACK FloorProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE: DestroyWindow(dialog); return TRUE;
    case WM_DESTROY: PostQuitMessage(0); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    const HWND dialog = CreateDialogParamW(instance, MAKEINTRESOURCEW(1), nullptr, FloorProc, 0);
    if (!dialog) return 1;
    ShowWindow(dialog, show);
    UpdateWindow(dialog);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
