// The main dialog's icons at the window's scale: the big and small icon of the sizes the system
// metrics give for UiState.windowDpi, replaced after a scale change, and every icon the panel set
// destroyed once the window no longer shows it. The icon group's 256 px image, the one PNG image
// of the group, as the shell loads it for its largest views.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "app/main_dialog.h"
#include "app/window_icons.h"
#include "resources/core/resource.h"
#include "settings/ui_state.h"
#include "tests/support/panel_harness.h"

namespace {

HICON Icon(HWND dialog, WPARAM which) {
    return reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, which, 0));
}

// The icon's width from its mask, which every icon has; 0 when the handle is no icon (any more).
int IconWidth(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return mask.bmWidth;
}

// Measured under Wine: GetSystemMetricsForDpi gives SM_CXICON 32/40/48/64 and SM_CXSMICON
// 16/20/24/32 at 96/120/144/192 dpi, each a size the icon group holds.
const struct {
    UINT dpi;
    int big;
    int small;
} kScales[] = {{96, 32, 16}, {120, 40, 20}, {144, 48, 24}, {168, 56, 28}, {192, 64, 32}};

TEST(WindowIcons, EachScaleGetsIconsOfItsOwnSizeAndTheReplacedOnesAreDestroyed) {
    const HWND dialog = CreatePanelForTest();
    ASSERT_NE(dialog, nullptr);
    FinishStartUp(dialog);
    EXPECT_EQ(IconWidth(Icon(dialog, ICON_BIG)), GetSystemMetrics(SM_CXICON)) << "at start-up, the window's own scale";
    EXPECT_EQ(IconWidth(Icon(dialog, ICON_SMALL)), GetSystemMetrics(SM_CXSMICON));
    for (const auto& scale : kScales) {
        SCOPED_TRACE(scale.dpi);
        const HICON oldBig = Icon(dialog, ICON_BIG), oldSmall = Icon(dialog, ICON_SMALL);
        UiState.windowDpi = scale.dpi;
        SetWindowIcons(dialog);
        EXPECT_EQ(IconWidth(Icon(dialog, ICON_BIG)), scale.big);
        EXPECT_EQ(IconWidth(Icon(dialog, ICON_SMALL)), scale.small);
        EXPECT_EQ(IconWidth(oldBig), 0) << "the big icon replaced is destroyed";
        EXPECT_EQ(IconWidth(oldSmall), 0) << "the small icon replaced is destroyed";
    }
    const HICON lastBig = Icon(dialog, ICON_BIG), lastSmall = Icon(dialog, ICON_SMALL);
    ASSERT_NE(IconWidth(lastBig), 0);
    DestroyPanelForTest();
    EXPECT_EQ(IconWidth(lastBig), 0) << "destroyed with the window";
    EXPECT_EQ(IconWidth(lastSmall), 0);
}

// The icon drawn at its own size over a background colour, as the shell draws it; top-down rows.
std::vector<COLORREF> Drawn(HICON icon, int size, COLORREF background) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<COLORREF> pixels;
    if (bitmap) {
        const HGDIOBJ old = SelectObject(dc, bitmap);
        const HBRUSH brush = CreateSolidBrush(background);
        const RECT all{0, 0, size, size};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        GdiFlush();
        for (int i = 0; i < size * size; ++i) {
            const DWORD bgrx = static_cast<const DWORD*>(bits)[i];
            pixels.push_back(RGB((bgrx >> 16) & 0xff, (bgrx >> 8) & 0xff, bgrx & 0xff));
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return pixels;
}

// Points of the unit square that fall inside one flat part of the picture at every size: outside
// the rounded tile, on the tile left of the axes, on the vertical axis below the curves.
const struct {
    const char* what;
    double x, y;
} kFlatPoints[] = {{"corner", 0.01, 0.01}, {"tile", 0.1, 0.5}, {"axis", 0.2, 0.5}};

TEST(WindowIcons, The256PxImageLoadsAtItsSizeWithTheColoursOfTheSmallerImages) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    const COLORREF background = RGB(255, 0, 255);
    const int sizes[] = {256, 64};
    std::vector<COLORREF> seen[2];
    for (int i = 0; i < 2; ++i) {
        const int size = sizes[i];
        const HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(IDI_PANEL_ICON), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size << " px: " << GetLastError();
        EXPECT_EQ(IconWidth(icon), size);
        const std::vector<COLORREF> pixels = Drawn(icon, size, background);
        DestroyIcon(icon);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(size * size));
        for (const auto& point : kFlatPoints) {
            seen[i].push_back(pixels[static_cast<int>(point.y * size) * size + static_cast<int>(point.x * size)]);
        }
    }
    for (size_t p = 0; p < std::size(kFlatPoints); ++p) {
        SCOPED_TRACE(kFlatPoints[p].what);
        EXPECT_EQ(seen[0][p], seen[1][p]) << "256 px against 64 px";
    }
    EXPECT_EQ(seen[0][0], background) << "transparent outside the tile";
    EXPECT_NE(seen[0][1], background);
    EXPECT_NE(seen[0][1], seen[0][2]) << "the tile and the axis differ";
}

}  // namespace
