// The fit of check boxes to their texts: a box grows to the width the control itself reports for
// its box, gap and text, exactly when there is room for it, and its text is then drawn whole; and
// a dialog whose template widths the fit has forgotten takes its controls' rectangles then as
// their templates.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "settings/text_fit.h"
#include "settings/ui_state.h"
#include "tests/support/panel_harness.h"

namespace {

constexpr int kLeft = 10;
constexpr int kTop = 10;
constexpr int kHeight = 20;

int Width(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect.right - rect.left;
}

// The rightmost column in which the control, drawn at its size into a white bitmap, leaves a
// dark pixel: the end of its text's ink (the classic box is drawn in greys and white).
int InkRight(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    int right = -1;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            const uint32_t p = pixels[y * client.right + x];
            if ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 384) right = std::max(right, x);
        }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return right;
}

class TextFitTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CreatePanelForTest(), nullptr);
        font = reinterpret_cast<HFONT>(SendMessageW(UiState.mainDialog, WM_GETFONT, 0, 0));
        dialog = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 700, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        DestroyWindow(dialog);
        DestroyPanelForTest();
    }
    HWND Child(const wchar_t* className, const wchar_t* text, DWORD style, int left, int width) {
        const HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, left, kTop, width,
                                           kHeight, dialog, nullptr, nullptr, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return child;
    }
    // The width the control reports for its box, gap and text on one line.
    static int ReportedWidth(HWND box) {
        SIZE ideal{0, 0};
        EXPECT_TRUE(SendMessageW(box, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
        return static_cast<int>(ideal.cx);
    }
    HFONT font = nullptr;
    HWND dialog = nullptr;
};

TEST_F(TextFitTest, ACheckBoxGrowsToTheWidthItsControlReportsOrAsFarAsTheRoomGoes) {
    const struct {
        const char* name;
        int templateOffset;  // the template's width against the reported width
        int roomOffset;      // the room's right edge against the box's left edge plus that width
        bool grows;
    } kCases[] = {
        {"room for exactly the reported width", -12, 0, true},
        {"room for more", -3, 40, true},
        {"a pixel short of it: all the room", -12, -1, true},
        {"far short of it: all the room", -12, -8, true},
        {"a template already as wide", 0, 40, false},
        {"a template wider", 8, 40, false},
    };
    for (const wchar_t* text : {L"3D Custom Setting*", L"3Dカスタム設定*", L"Show the tray icon W"}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.name << ": " << testing::PrintToString(std::wstring(text)));
            const HWND box = Child(L"Button", text, BS_AUTOCHECKBOX, kLeft, 400);
            const int reported = ReportedWidth(box);
            const int templateWidth = reported + c.templateOffset;
            SetWindowPos(box, nullptr, 0, 0, templateWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
            const HWND blocker = Child(L"Static", L"", SS_LEFT, kLeft + reported + c.roomOffset, 30);
            FitDialogTexts(dialog);
            EXPECT_EQ(Width(box), c.grows ? std::min(reported, reported + c.roomOffset) : templateWidth);
            if (c.grows && c.roomOffset >= 0) {
                // Drawn whole: its ink ends where it ends in a box with room to spare.
                const int inkFitted = InkRight(box);
                SetWindowPos(box, nullptr, 0, 0, 600, kHeight, SWP_NOMOVE | SWP_NOZORDER);
                EXPECT_EQ(inkFitted, InkRight(box));
            }
            DestroyWindow(blocker);
            DestroyWindow(box);
        }
    }
}

TEST_F(TextFitTest, AfterForgettingItsWidthsTheFitTakesTheControlsRectanglesAsTheirTemplates) {
    const HWND box = Child(L"Button", L"3D Custom Setting*", BS_AUTOCHECKBOX, kLeft, 30);
    const HWND label = Child(L"Static", L"A label far too long for its box", SS_LEFT, 300, 40);
    const HWND blocker = Child(L"Static", L"", SS_LEFT, 360, 30);
    FitDialogTexts(dialog);
    const int grown = Width(box);
    ASSERT_GT(grown, 30);
    ASSERT_EQ(GetWindowLongW(label, GWL_STYLE) & SS_ELLIPSISMASK, SS_ENDELLIPSIS) << "cut, with its ellipsis";
    // A scale change places each control from its template in the new scale's pixels.
    SetWindowPos(box, nullptr, 0, 0, 45, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(blocker, nullptr, 500, kTop, 30, kHeight, SWP_NOZORDER);
    SetWindowPos(label, nullptr, 0, 0, 60, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    ForgetFittedWidths(dialog);
    EXPECT_EQ(GetWindowLongW(label, GWL_STYLE) & SS_ELLIPSISMASK, 0) << "the ellipsis the fit added is taken off";
    SetWindowTextW(box, L"3D");
    SetWindowTextW(label, L"Short");
    FitDialogTexts(dialog);
    EXPECT_EQ(Width(box), 45) << "back to the new template, not the old one";
    EXPECT_EQ(Width(label), 60);
    EXPECT_EQ(GetWindowLongW(label, GWL_STYLE) & SS_ELLIPSISMASK, 0);
}

}  // namespace
