// The scale a window is laid out for, and system metrics at a given scale. Both use the
// per-monitor calls of Windows 10 1607 and later where user32 has them, resolved at run time.
#pragma once

#include <windows.h>

constexpr UINT kDefaultDpi = 96;  // 100 %

// The window's own DPI (GetDpiForWindow), else the system DPI of the screen.
UINT DpiOfWindow(HWND window);

// A system metric at dpi (GetSystemMetricsForDpi), else the system's value scaled from the
// system DPI to dpi.
int SystemMetricAtDpi(int index, UINT dpi);
