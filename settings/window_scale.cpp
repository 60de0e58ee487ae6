/*
 * Looks up the per-monitor DPI calls in user32 each time they are needed and falls back to the
 * screen's system DPI, so the program still loads where user32 lacks them.
 */
#include "settings/window_scale.h"

namespace {

template <typename Function>
Function User32Function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// Never returns 0, so SystemMetricAtDpi can divide by it.
UINT SystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

}  // namespace

UINT DpiOfWindow(HWND window) {
    using DpiForWindowFn = UINT(WINAPI*)(HWND);
    const auto dpiForWindow = User32Function<DpiForWindowFn>("GetDpiForWindow");
    const UINT dpi = dpiForWindow ? dpiForWindow(window) : 0;
    return dpi ? dpi : SystemDpi();
}

int SystemMetricAtDpi(int index, UINT dpi) {
    using MetricsForDpiFn = int(WINAPI*)(int, UINT);
    const auto metricsForDpi = User32Function<MetricsForDpiFn>("GetSystemMetricsForDpi");
    if (metricsForDpi) return metricsForDpi(index, dpi);
    // MulDiv rounds to nearest: with a system DPI of 96, a metric of 17 asked for at 144 is 25.5
    // and gives 26.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}
