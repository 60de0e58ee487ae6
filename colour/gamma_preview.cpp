// The picture is created anew on every rebuild, as the static control expects a new bitmap; its
// pixels are written straight into the DIB section's memory.
#include "colour/gamma_preview.h"

#include "colour/core/gamma_ramp.h"
#include "colour/core/store_coverage.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/dialog_items.h"
#include "settings/ui_state.h"

HBITMAP CreateCurveBitmap(void** pixels) {
    *pixels = nullptr;
    const HDC memory = CreateCompatibleDC(nullptr);
    if (!memory) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kCurvePictureSize;
    info.bmiHeader.biHeight = kCurvePictureSize;  // positive: the first row in memory is the bottom line
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, pixels, nullptr, 0);
    DeleteDC(memory);
    if (!bitmap) *pixels = nullptr;
    return bitmap;
}

void SetCurvePicture(HBITMAP bitmap, HBITMAP justDeleted) {
    const HWND picture = DialogItem(UiState.pages[kColorPage], IDC_COLOR_CURVE_PICTURE);
    const auto previous = reinterpret_cast<HBITMAP>(
        SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    if (previous && previous != bitmap && previous != justDeleted) DeleteObject(previous);
}

void RebuildGammaRamp() {
    const HBITMAP deleted = UiState.previewBitmap;
    if (deleted) DeleteObject(deleted);
    const int slot = CurrentDisplaySlot();
    ComputeGammaRamp(DriverSettings.colorEx[slot], DriverSettings.gamma[slot]);
    MarkGammaRebuilt(slot);
    void* pixels = nullptr;
    UiState.previewBitmap = CreateCurveBitmap(&pixels);
    if (pixels) DrawCurvePicture(DriverSettings.gamma[slot], static_cast<uint32_t*>(pixels));
    SetCurvePicture(UiState.previewBitmap, deleted);
}

void SizeCurvePicture() {
    SetWindowPos(DialogItem(UiState.pages[kColorPage], IDC_COLOR_CURVE_PICTURE), nullptr, 0, 0, kCurvePictureSize,
                 kCurvePictureSize, SWP_NOMOVE | SWP_NOZORDER);
}
