// The main dialog's icons at the window's scale: the big and small icon of the sizes the system
// metrics give for UiState.windowDpi, replaced after a scale change, and every icon the panel set
// destroyed once the window no longer shows it.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/window_icons.h"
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

}  // namespace
