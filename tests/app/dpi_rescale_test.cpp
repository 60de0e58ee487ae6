// The panel rescaled by WM_DPICHANGED, as Windows sends it when the window moves to a monitor of
// another scale (Wine sends none: the test sends it). After each step the layout must be the one a
// panel started at that scale has: every control's rectangle within a pixel, its font, its list
// and slider metrics, the pages in the tab and the curve picture. A panel started at a scale needs
// a process of its own with that system DPI: run as "reference <folder>", this program writes the
// layout of a new panel to <folder>/<dpi>.txt, and the test reads those files.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/page_host.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_harness.h"
#include "tests/support/process_resources.h"
#include "tests/support/scratch_registry.h"

namespace {

constexpr UINT kGetDpiScaledSize = 0x02E4;
constexpr int kDialogCount = 1 + kPageCount;

// One control as laid out: where it is in its dialog, its font's height, and what a list or a
// slider sizes from the scale (0 for other controls).
struct Placed {
    int dialog;
    int id;
    RECT rect;
    long fontHeight;
    long droppedHeight;  // a combo box's open list
    long fieldHeight;    // a combo box's selection field
    long itemHeight;     // a combo box's list items
    long thumbLength;    // a trackbar's thumb
    long ellipsis;       // a label's SS_ENDELLIPSIS, which the text fit adds where a text is cut
    long idealWidth;     // a check box's width for its text as the control reports it
};

struct Layout {
    std::vector<Placed> controls;
    RECT pages[kPageCount];  // in the tab control's client coordinates
    SIZE window;
};

HWND DialogAt(int index) { return index == 0 ? UiState.mainDialog : UiState.pages[index - 1]; }

bool IsClass(HWND window, const wchar_t* name) {
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    return lstrcmpiW(className, name) == 0;
}

long FontHeight(HWND window) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    return handle && GetObjectW(handle, sizeof font, &font) ? font.lfHeight : 0;
}

Layout LayoutOf(HWND main) {
    Layout layout{};
    for (int d = 0; d < kDialogCount; ++d) {
        const HWND dialog = DialogAt(d);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            Placed placed{d, GetDlgCtrlID(child), {}, FontHeight(child), 0, 0, 0, 0, 0, 0};
            GetWindowRect(child, &placed.rect);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed.rect), 2);
            if (IsClass(child, L"ComboBox")) {
                RECT dropped{};
                SendMessageW(child, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
                placed.droppedHeight = dropped.bottom - dropped.top;
                placed.fieldHeight = static_cast<long>(SendMessageW(child, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
                placed.itemHeight = static_cast<long>(SendMessageW(child, CB_GETITEMHEIGHT, 0, 0));
            }
            if (IsClass(child, L"Static")) placed.ellipsis = GetWindowLongW(child, GWL_STYLE) & SS_ELLIPSISMASK;
            const LONG type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
            if (IsClass(child, L"Button") && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX)) {
                SIZE ideal{0, 0};
                SendMessageW(child, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
                placed.idealWidth = ideal.cx;
            }
            if (IsClass(child, TRACKBAR_CLASSW))
                placed.thumbLength = static_cast<long>(SendMessageW(child, TBM_GETTHUMBLENGTH, 0, 0));
            layout.controls.push_back(placed);
        }
    }
    for (int p = 0; p < kPageCount; ++p) {
        GetWindowRect(UiState.pages[p], &layout.pages[p]);
        MapWindowPoints(nullptr, UiState.pageTab, reinterpret_cast<POINT*>(&layout.pages[p]), 2);
    }
    RECT frame;
    GetWindowRect(main, &frame);
    layout.window = SIZE{frame.right - frame.left, frame.bottom - frame.top};
    return layout;
}

std::string PathFor(const std::string& folder, int dpi) { return folder + "/" + std::to_string(dpi) + ".txt"; }

bool WriteLayout(const std::string& path, const Layout& layout) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    std::fprintf(file, "window %ld %ld\n", layout.window.cx, layout.window.cy);
    for (const RECT& page : layout.pages)
        std::fprintf(file, "page %ld %ld %ld %ld\n", page.left, page.top, page.right, page.bottom);
    for (const Placed& c : layout.controls)
        std::fprintf(file, "control %d %d %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld\n", c.dialog, c.id, c.rect.left,
                     c.rect.top, c.rect.right, c.rect.bottom, c.fontHeight, c.droppedHeight, c.fieldHeight,
                     c.itemHeight, c.thumbLength, c.ellipsis, c.idealWidth);
    return std::fclose(file) == 0;
}

bool ReadLayout(const std::string& path, Layout& layout) {
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    layout = Layout{};
    bool ok = std::fscanf(file, "window %ld %ld\n", &layout.window.cx, &layout.window.cy) == 2;
    for (RECT& page : layout.pages)
        ok = ok && std::fscanf(file, "page %ld %ld %ld %ld\n", &page.left, &page.top, &page.right, &page.bottom) == 4;
    Placed c{};
    while (ok && std::fscanf(file, "control %d %d %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld\n", &c.dialog, &c.id,
                             &c.rect.left, &c.rect.top, &c.rect.right, &c.rect.bottom, &c.fontHeight, &c.droppedHeight,
                             &c.fieldHeight, &c.itemHeight, &c.thumbLength, &c.ellipsis, &c.idealWidth) == 13)
        layout.controls.push_back(c);
    std::fclose(file);
    return ok && !layout.controls.empty();
}

UINT SystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

// Wine's combo box takes its open list's height from its client area when it is created and from
// its window height less its field when it is resized: a panel started at 96 dpi and laid out
// again at 96 dpi opens its lists 2 px lower (81 px for 79), 3 px at 144 and 192 dpi. Windows
// takes the window height both ways. A list left at the old scale is off by tens of pixels.
constexpr long kDropDownSlack = 3;

bool Near(long a, long b) { return a - b <= 1 && b - a <= 1; }
bool NearRect(const RECT& a, const RECT& b) {
    return Near(a.left, b.left) && Near(a.top, b.top) && Near(a.right, b.right) && Near(a.bottom, b.bottom);
}

// Wine's button control draws and measures a check box's box at the system scale, whatever the
// window's (Windows' themed box follows the window's scale): a check box grown for its text after
// a rescale is as wide as it reports, which is not what a panel started at that scale reports.
bool PlacedAsStarted(const Placed& a, const Placed& b) {
    if (NearRect(a.rect, b.rect)) return true;
    const RECT sameWidth{a.rect.left, a.rect.top, b.rect.right, a.rect.bottom};
    return a.idealWidth && NearRect(sameWidth, b.rect) && Near(a.rect.right - a.rect.left, a.idealWidth);
}

std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

void ExpectLayoutAsStarted(const Layout& now, const Layout& started, UINT dpi) {
    SCOPED_TRACE(testing::Message() << "at " << dpi << " dpi");
    ASSERT_EQ(now.controls.size(), started.controls.size());
    for (size_t i = 0; i < now.controls.size(); ++i) {
        const Placed& a = now.controls[i];
        const Placed& b = started.controls[i];
        SCOPED_TRACE(testing::Message() << "dialog " << a.dialog << ", control " << i << " (id " << a.id << ")");
        ASSERT_EQ(a.id, b.id);
        EXPECT_TRUE(PlacedAsStarted(a, b)) << Describe(a.rect) << " against " << Describe(b.rect);
        EXPECT_EQ(a.fontHeight, b.fontHeight);
        EXPECT_LE(std::abs(a.droppedHeight - b.droppedHeight), kDropDownSlack)
            << a.droppedHeight << " against " << b.droppedHeight;
        EXPECT_EQ(a.fieldHeight, b.fieldHeight);
        EXPECT_EQ(a.itemHeight, b.itemHeight);
        EXPECT_EQ(a.thumbLength, b.thumbLength);
        EXPECT_EQ(a.ellipsis, b.ellipsis);
    }
    for (int p = 0; p < kPageCount; ++p)
        EXPECT_TRUE(NearRect(now.pages[p], started.pages[p]))
            << "page " << p << ": " << Describe(now.pages[p]) << " against " << Describe(started.pages[p]);
}

// What a user set and sees, which a rescale must leave as it was.
struct ControlState {
    std::vector<long> values;  // per control: selection, position or check state
    std::vector<std::wstring> edits;
    int shownPage;
    HWND focus;
    DriverSettingsRecord settings;
};

ControlState StateOf() {
    ControlState state{};
    for (int d = 0; d < kDialogCount; ++d)
        for (HWND child = GetWindow(DialogAt(d), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (IsClass(child, L"ComboBox")) state.values.push_back(SelectionOf(child));
            if (IsClass(child, TRACKBAR_CLASSW)) state.values.push_back(static_cast<long>(SendMessageW(child, TBM_GETPOS, 0, 0)));
            if (IsClass(child, L"Button")) state.values.push_back(static_cast<long>(SendMessageW(child, BM_GETCHECK, 0, 0)));
            if (IsClass(child, L"Edit")) {
                wchar_t text[256] = {};
                GetWindowTextW(child, text, 256);
                state.edits.push_back(text);
            }
        }
    state.shownPage = -1;
    for (int p = 0; p < kPageCount; ++p)
        if (IsWindowVisible(UiState.pages[p])) state.shownPage = p;
    state.focus = GetFocus();
    state.settings = DriverSettings;
    return state;
}

void ExpectStateUnchanged(const ControlState& now, const ControlState& before, UINT dpi) {
    SCOPED_TRACE(testing::Message() << "at " << dpi << " dpi");
    EXPECT_EQ(now.values, before.values);
    EXPECT_EQ(now.edits, before.edits);
    EXPECT_EQ(now.shownPage, before.shownPage);
    EXPECT_EQ(now.focus, before.focus);
    EXPECT_EQ(std::memcmp(&now.settings, &before.settings, sizeof now.settings), 0) << "the working copy";
}

// As Windows does it: the size the window asks for at the new scale, then WM_DPICHANGED with a
// rectangle of that size where the window is.
RECT RescaleTo(HWND main, UINT dpi) {
    RECT frame;
    GetWindowRect(main, &frame);
    SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const LRESULT answered = SendMessageW(main, kGetDpiScaledSize, dpi, reinterpret_cast<LPARAM>(&size));
    EXPECT_EQ(answered, TRUE) << dpi;
    const RECT suggested{frame.left, frame.top, frame.left + size.cx, frame.top + size.cy};
    SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    PumpMessages(20);
    return suggested;
}

std::string g_referenceFolder;
const UINT kSteps[] = {144, 192, 120, 96};
// Eighty rescales that each kept a 144- or 192-dpi curve bitmap (a few hundred KiB each) would
// pass this many times over; the allocator's own growth stays well under it.
constexpr size_t kCommittedSlack = 1024 * 1024;

class DpiRescaleTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SystemDpi(), 96u) << "the rescaling panel starts at 100 %";
        ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
        main = UiState.mainDialog;
    }
    void TearDown() override { DestroyPanelForTest(); }

    // Something of everything the state holds away from its default, through real messages.
    void SetUserState() {
        PickItem(PageItem(kColorPage, IDC_COLOR_CHANNEL_LIST), 2);
        MoveSlider(UiState.colorSliders[kGammaSlider], 321);
        MoveSlider(UiState.dpstSlider, 3);
        ClickCheck(MainItem(IDC_MAIN_DPST_CHECK), !IsChecked(MainItem(IDC_MAIN_DPST_CHECK)));
        SetWindowTextW(PageItem(kHotKeyPage, IDC_HOTKEY_ROTATE_90_EDIT), L"Ctrl+Alt+9");
        ShowPage(kHotKeyPage);
        SetFocus(PageItem(kHotKeyPage, IDC_HOTKEY_ROTATE_90_EDIT));
        PumpMessages(20);
    }

    HWND main = nullptr;
};

TEST_F(DpiRescaleTest, EachStepLaysThePanelOutAsAPanelStartedAtThatScale) {
    ASSERT_FALSE(g_referenceFolder.empty()) << "the folder of the reference layouts is the first argument";
    std::vector<Layout> references;
    for (UINT dpi : kSteps) {
        Layout started{};
        if (dpi == 96)
            started = LayoutOf(main);
        else
            ASSERT_TRUE(ReadLayout(PathFor(g_referenceFolder, static_cast<int>(dpi)), started))
                << "no reference for " << dpi << " dpi in " << g_referenceFolder;
        references.push_back(started);
    }
    SetUserState();
    const ControlState before = StateOf();
    for (size_t step = 0; step < std::size(kSteps); ++step) {
        const RECT suggested = RescaleTo(main, kSteps[step]);
        const Layout now = LayoutOf(main);
        ExpectLayoutAsStarted(now, references[step], kSteps[step]);
        // The window manager keeps a window within the screen's tracking size.
        const long suggestedHeight = suggested.bottom - suggested.top;
        EXPECT_EQ(now.window.cx, std::min<long>(suggested.right - suggested.left, GetSystemMetrics(SM_CXMAXTRACK)))
            << "takes the suggested rectangle";
        EXPECT_EQ(now.window.cy, std::min<long>(suggestedHeight, GetSystemMetrics(SM_CYMAXTRACK)))
            << "takes the suggested rectangle";
        // Wine draws the frame at the system's scale whatever the window's, and its caption at
        // 192 dpi is some 10 px lower than AdjustWindowRectExForDpi answers: the asked-for height
        // holds a started panel's window, no more than a caption's difference past it.
        const Layout& started = references[step];
        EXPECT_TRUE(Near(suggested.right - suggested.left, started.window.cx))
            << suggested.right - suggested.left << " against " << started.window.cx;
        EXPECT_GE(suggestedHeight, started.window.cy - 1);
        EXPECT_LE(suggestedHeight, started.window.cy + MulDiv(GetSystemMetrics(SM_CYCAPTION), static_cast<int>(kSteps[step]), 96))
            << suggestedHeight << " against " << started.window.cy;
        EXPECT_EQ(UiState.windowDpi, kSteps[step]);
        ExpectStateUnchanged(StateOf(), before, kSteps[step]);
    }
}

// The size is answered (TRUE) only when it was written. With the dialog's font gone (as when GDI
// has no room for one more object), no font can be made at the new scale: no size is written and
// the answer is FALSE, so that Windows scales the window itself.
TEST_F(DpiRescaleTest, NoSizeIsAnsweredWhenNoFontCanBeMade) {
    SIZE size{1, 1};
    EXPECT_EQ(SendMessageW(main, kGetDpiScaledSize, 144, reinterpret_cast<LPARAM>(&size)), TRUE);
    EXPECT_GT(size.cx, 1);
    EXPECT_GT(size.cy, 1);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(main, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(DeleteObject(font));
    size = SIZE{1, 1};
    EXPECT_EQ(SendMessageW(main, kGetDpiScaledSize, 144, reinterpret_cast<LPARAM>(&size)), FALSE);
    EXPECT_EQ(size.cx, 1);
    EXPECT_EQ(size.cy, 1);
}

TEST_F(DpiRescaleTest, TwentyRoundTripsLeaveNoFontOrBitmapBehind) {
    RescaleTo(main, 144);
    RescaleTo(main, 96);
    const int gdiBefore = GdiObjectCount();
    const size_t committedBefore = CommittedBytes();
    int fontsLeft = 0;
    for (int trip = 0; trip < 20; ++trip)
        for (UINT dpi : kSteps) {
            const HFONT previous = UiState.dialogFont;
            RescaleTo(main, dpi);
            ASSERT_NE(UiState.dialogFont, nullptr);
            if (previous != UiState.dialogFont && GetObjectType(previous) == OBJ_FONT) ++fontsLeft;
        }
    EXPECT_EQ(fontsLeft, 0) << "fonts of an earlier scale still alive";
    const int gdiAfter = GdiObjectCount();
    const size_t committedAfter = CommittedBytes();
    std::printf("GDI objects %d -> %d, committed %zu -> %zu KiB\n", gdiBefore, gdiAfter, committedBefore / 1024,
                committedAfter / 1024);
    if (gdiBefore >= 0) {
        EXPECT_LE(gdiAfter, gdiBefore + 2);
    }
    EXPECT_LE(committedAfter, committedBefore + kCommittedSlack);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    BeginScratchRegistry();
    int result = 0;
    if (argc == 4 && std::strcmp(argv[1], "reference") == 0) {
        // The layout of a new panel in this process, whose system DPI must be the one asked for.
        const int dpi = std::atoi(argv[3]);
        if (static_cast<int>(SystemDpi()) != dpi) {
            std::printf("started at %u dpi, not %d: the prefix's LogPixels was not set\n", SystemDpi(), dpi);
            result = 1;
        } else {
            result = OpenPanelOnStore(SeedDemoStore) && WriteLayout(PathFor(argv[2], dpi), LayoutOf(UiState.mainDialog))
                         ? 0
                         : 1;
            DestroyPanelForTest();
        }
    } else {
        if (argc == 2) g_referenceFolder = argv[1];
        result = RUN_ALL_TESTS();
    }
    EndScratchRegistry();
    return result;
}
