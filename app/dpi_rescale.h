// The panel laid out again for a window's new scale. Windows sends WM_DPICHANGED when the window
// moves to a monitor of another scale (per-monitor awareness); the panel rescales its four dialogs
// itself, on every Windows alike.
#pragma once

#include <windows.h>

// Not declared for WINVER 0x0601; Windows 10 1703 and later send it before WM_DPICHANGED.
constexpr UINT kGetDpiScaledSizeMessage = 0x02E4;

// Switches the dialog manager's own rescaling off for the main dialog, the pages made so far and
// every control of theirs, where Windows has it (Windows 10 1703 and later).
void SwitchOffSystemDialogRescaling(HWND mainDialog);
// The same for one dialog and its controls: a page made later (pages are the tab control's
// children, not the main dialog's).
void SwitchOffSystemPageRescaling(HWND dialog);

// WM_GETDPISCALEDSIZE: the main dialog's window size at the new DPI, written to *size. False, and
// *size untouched, when the template's font cannot be made at that DPI: Windows then scales the
// window itself.
bool OnGetDpiScaledSize(HWND dialog, UINT dpi, SIZE* size);

// WM_DPICHANGED: the window takes the suggested rectangle, and every dialog its font, its
// controls' template rectangles, its pages, lists, sliders, fitted texts, curve picture and icons
// for the new DPI. Nothing of the settings or of the controls' state changes. At the DPI the
// panel is already laid out for, nothing at all changes.
void OnDpiChanged(HWND dialog, UINT dpi, const RECT& suggested);
