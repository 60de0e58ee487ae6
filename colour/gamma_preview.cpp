// The picture is created anew on every rebuild that has something new to show, as the static
// control expects a new bitmap; its pixels are written straight into the DIB section's memory.
#include "colour/gamma_preview.h"

#include <cstring>

#include "colour/core/gamma_ramp.h"
#include "colour/core/scaled_curve_picture.h"
#include "colour/core/store_coverage.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"

namespace {

HBITMAP ShownImage(HWND picture) {
    return reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

int PictureSize() { return CurvePictureSizeAt(UiState.windowDpi); }

bool NothingNewSinceLastRebuild(int slot, HWND picture, int size) {
    const CurveRebuildRecord& last = UiState.lastRebuild;
    return UiState.previewBitmap && UiState.previewBitmap == last.bitmap && slot == last.slot &&
           picture == last.picture && size == last.size && last.shown &&
           std::memcmp(&DriverSettings.colorEx[slot], &last.record, sizeof last.record) == 0 &&
           std::memcmp(&DriverSettings.gamma[slot], &last.ramp, sizeof last.ramp) == 0 && ShownImage(picture) == last.shown;
}

}  // namespace

HBITMAP CreateCurveBitmap(int size, void** pixels) {
    *pixels = nullptr;
    const HDC memory = CreateCompatibleDC(nullptr);
    if (!memory) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = size;  // positive: the first row in memory is the bottom line
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, pixels, nullptr, 0);
    DeleteDC(memory);
    if (!bitmap) *pixels = nullptr;
    return bitmap;
}

void SetCurvePicture(HBITMAP bitmap, HBITMAP justDeleted) {
    const HWND picture = PageControl(kColorPage, IDC_COLOR_CURVE_PICTURE);
    const auto previous = reinterpret_cast<HBITMAP>(
        SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    if (previous && previous != bitmap && previous != justDeleted) DeleteObject(previous);
}

void RebuildGammaRamp() {
    const int slot = CurrentDisplaySlot();
    const HWND picture = PageControl(kColorPage, IDC_COLOR_CURVE_PICTURE);
    const int size = PictureSize();
    // Marked as a full rebuild marks it: a reload can change whether the record may be written
    // without changing the record, and the commit writes the ramp by that mark.
    if (NothingNewSinceLastRebuild(slot, picture, size)) {
        MarkGammaRebuilt(slot);
        return;
    }
    const HBITMAP deleted = UiState.previewBitmap;
    if (deleted) DeleteObject(deleted);
    ComputeGammaRamp(DriverSettings.colorEx[slot], DriverSettings.gamma[slot]);
    MarkGammaRebuilt(slot);
    void* pixels = nullptr;
    UiState.previewBitmap = CreateCurveBitmap(size, &pixels);
    if (pixels) DrawScaledCurvePicture(DriverSettings.gamma[slot], size, static_cast<uint32_t*>(pixels));
    SetCurvePicture(UiState.previewBitmap, deleted);
    UiState.lastRebuild = CurveRebuildRecord{slot,    DriverSettings.colorEx[slot], DriverSettings.gamma[slot],
                                             picture, size, UiState.previewBitmap, ShownImage(picture)};
}

void SizeCurvePicture() {
    const int size = PictureSize();
    SetWindowPos(PageControl(kColorPage, IDC_COLOR_CURVE_PICTURE), nullptr, 0, 0, size, size,
                 SWP_NOMOVE | SWP_NOZORDER);
}
