// The built quelvane.exe on a virtual desktop of 1280 x 1024, whose programs can change the screen
// mode: this program changes it as another program would (with CDS_UPDATEREGISTRY, and running on
// until the panel has ended), and the panel's lists follow it; an Apply of a colour edit leaves
// that mode as it was set, and a mode the user picked is set.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "resources/core/resource.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_process.h"
#include "tests/support/standins.h"
#include "tests/support/store_seed.h"

namespace {

struct Mode {
    DWORD width;
    DWORD height;
    DWORD bitsPerPixel;
};

bool operator==(const Mode& a, const Mode& b) {
    return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel;
}

std::ostream& operator<<(std::ostream& out, const Mode& mode) {
    return out << mode.width << " x " << mode.height << " at " << mode.bitsPerPixel;
}

Mode ModeOf(DWORD which) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsA(nullptr, which, &mode)) return {};
    return {mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel};
}

int g_displayChanges = 0;

// A top-level window of this program: every mode change is announced to it with WM_DISPLAYCHANGE.
LRESULT CALLBACK CountDisplayChanges(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DISPLAYCHANGE) ++g_displayChanges;
    return DefWindowProcW(window, message, wParam, lParam);
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

LONG SetModeAsAnotherProgram(const Mode& mode) {
    DEVMODEA request{};
    request.dmSize = sizeof request;
    request.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    request.dmPelsWidth = mode.width;
    request.dmPelsHeight = mode.height;
    request.dmBitsPerPel = mode.bitsPerPixel;
    const LONG answer = ChangeDisplaySettingsA(&request, CDS_UPDATEREGISTRY);
    Pump();
    return answer;
}

LRESULT Answer(HWND control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(control, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &answer);
    return static_cast<LRESULT>(answer);
}

std::wstring ItemText(HWND list, LRESULT item) {
    if (item < 0) return L"(none)";
    wchar_t text[64] = {};
    if (Answer(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(item)) >= 64) return L"(too long)";
    Answer(list, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
    return text;
}

std::wstring Shown(HWND window, int list) {
    const HWND control = GetDlgItem(window, list);
    return ItemText(control, Answer(control, CB_GETCURSEL));
}

// Waits, taking this program's own messages, until the list shows the text.
bool WaitForShown(HWND window, int list, const std::wstring& text) {
    for (int waited = 0; waited < 10000; waited += 20) {
        Pump();
        if (Shown(window, list) == text) return true;
        Sleep(20);
    }
    return false;
}

// As the user picks it: the selection, then the list's notification to its dialog.
bool Pick(HWND window, int list, const std::wstring& text) {
    const HWND control = GetDlgItem(window, list);
    const LRESULT count = Answer(control, CB_GETCOUNT);
    for (LRESULT item = 0; item < count; ++item) {
        if (ItemText(control, item) != text) continue;
        Answer(control, CB_SETCURSEL, static_cast<WPARAM>(item));
        Answer(window, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
        return true;
    }
    return false;
}

// The commit runs inside Apply's WM_COMMAND, so the send returns once it has (nothing here makes
// it report). Its waits take messages, so nothing posted after it can tell when it ended.
bool ApplyAndWait(HWND window) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, WM_COMMAND, MAKEWPARAM(IDC_MAIN_APPLY, BN_CLICKED), 0, SMTO_NORMAL, 30000,
                               &ignored) != 0;
}

void EditGamma(HWND window) {
    const HWND page = PanelPage(window, IDC_COLOR_GAMMA_SLIDER);
    ASSERT_NE(page, nullptr);
    const HWND slider = GetDlgItem(page, IDC_COLOR_GAMMA_SLIDER);
    const LRESULT position = Answer(slider, TBM_GETPOS) == 30 ? 40 : 30;
    Answer(slider, TBM_SETPOS, TRUE, position);
    Answer(page, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(slider));
}

const Mode kStart{1280, 1024, 32};

class ModeEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        BeginStandIns();
        ASSERT_TRUE(PlaceStandInsForThePanel()) << GetLastError();
        RemoveDriverStore();
        SeedDemoStore();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = CountDisplayChanges;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ModeEndToEndWitness";
        RegisterClassW(&windowClass);
        witness_ = CreateWindowW(L"ModeEndToEndWitness", L"witness", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(witness_, nullptr);
        ASSERT_EQ(SetModeAsAnotherProgram(kStart), DISP_CHANGE_SUCCESSFUL);
        ASSERT_EQ(ModeOf(ENUM_CURRENT_SETTINGS), kStart) << "the virtual desktop runs";
        panel_ = StartPanel(SW_SHOWNORMAL);
        ASSERT_TRUE(panel_.ok);
        window_ = WaitForPanelWindow(panel_.process.dwProcessId);
        ASSERT_NE(window_, nullptr);
        ASSERT_EQ(Shown(window_, IDC_MAIN_RESOLUTION_LIST), L"1280 x 1024");
    }
    void TearDown() override {
        if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
        if (panel_.ok) {
            EXPECT_EQ(WaitForExit(panel_.process, 20000), 0u);
        }
        Release(panel_);
        if (witness_) DestroyWindow(witness_);
        EndStandIns();
        RemoveDriverStore();
        RemovePlacedStandIns();
    }

    HWND witness_ = nullptr;
    Started panel_;
    HWND window_ = nullptr;
};

TEST_F(ModeEndToEnd, AColourApplyLeavesTheModeAnotherProgramSet) {
    const Mode other{1152, 864, 32};
    ASSERT_EQ(SetModeAsAnotherProgram(other), DISP_CHANGE_SUCCESSFUL);
    EXPECT_TRUE(WaitForShown(window_, IDC_MAIN_RESOLUTION_LIST, L"1152 x 864")) << "the list follows the screen";
    const Bytes gammaBefore = ReadStored(StoreValue::ColorExDisplay0).data;
    EditGamma(window_);
    g_displayChanges = 0;
    ASSERT_TRUE(ApplyAndWait(window_));
    EXPECT_NE(ReadStored(StoreValue::ColorExDisplay0).data, gammaBefore) << "the edit stored";
    EXPECT_EQ(ModeOf(ENUM_CURRENT_SETTINGS), other);
    EXPECT_EQ(ModeOf(ENUM_REGISTRY_SETTINGS), other) << "the lasting mode";
    EXPECT_EQ(g_displayChanges, 0) << "no mode asked for";
    EXPECT_EQ(Shown(window_, IDC_MAIN_RESOLUTION_LIST), L"1152 x 864");
}

// The user's pick stays through another program's change and is set by Apply; the lists, as
// applied, follow the next change again. (The virtual desktop keeps 32 bits whatever depth is
// asked for, so only the resolution can show this.)
TEST_F(ModeEndToEnd, AModeTheUserPickedIsSetOverAnotherProgramsChange) {
    ASSERT_TRUE(Pick(window_, IDC_MAIN_RESOLUTION_LIST, L"1024 x 768"));
    ASSERT_EQ(SetModeAsAnotherProgram({1152, 864, 32}), DISP_CHANGE_SUCCESSFUL);
    EditGamma(window_);
    ASSERT_TRUE(ApplyAndWait(window_));
    const Mode picked{1024, 768, 32};
    EXPECT_EQ(ModeOf(ENUM_CURRENT_SETTINGS), picked);
    EXPECT_EQ(ModeOf(ENUM_REGISTRY_SETTINGS), picked);
    EXPECT_EQ(Shown(window_, IDC_MAIN_RESOLUTION_LIST), L"1024 x 768");
    EXPECT_EQ(OwnedMessageBox(window_), nullptr) << "nothing to report";

    ASSERT_EQ(SetModeAsAnotherProgram({1152, 864, 32}), DISP_CHANGE_SUCCESSFUL);
    EXPECT_TRUE(WaitForShown(window_, IDC_MAIN_RESOLUTION_LIST, L"1152 x 864"));
}

}  // namespace
