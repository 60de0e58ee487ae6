// The screen mode prompt in-process, on its own (no mode is set here): its texts in both
// languages, whole, at the prefix's scale (this program runs at 100 % and at 150 %); the answers
// its buttons, keys and close box give; its countdown, shortened through its seam, and its full
// length as the line first shows it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/label_catalogue.h"
#include "app/mode_prompt.h"
#include "resources/core/resource.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/mode_prompt_watch.h"
#include "tests/support/panel_harness.h"

namespace {

std::wstring WindowText(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::wstring Countdown(bool japanese, int seconds) {
    if (seconds == 1) return japanese ? kModePromptCountdownLastSecond.japanese : kModePromptCountdownLastSecond.english;
    wchar_t line[160];
    wsprintfW(line, japanese ? kModePromptCountdown.japanese : kModePromptCountdown.english, seconds);
    return line;
}

// Width of the text in the control's own font, on one line.
int TextWidth(HWND control) {
    const std::wstring text = WindowText(control);
    const HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

int ClientWidth(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return client.right;
}

// Each text is the catalogue's, and shows whole: a label as wide as its text at least, with no
// ellipsis, a button as wide as it reports for its text; every control inside the prompt, and the
// prompt on the work area.
void ExpectWhole(HWND prompt, bool japanese) {
    const struct {
        int id;
        std::wstring text;
        bool button;
    } controls[] = {
        {IDC_MODE_PROMPT_QUESTION, japanese ? kModePromptTexts[0].text.japanese : kModePromptTexts[0].text.english, false},
        {IDC_MODE_PROMPT_COUNTDOWN, Countdown(japanese, kModePromptSeconds), false},
        {IDC_MODE_PROMPT_KEEP, japanese ? kModePromptTexts[1].text.japanese : kModePromptTexts[1].text.english, true},
        {IDC_MODE_PROMPT_REVERT, japanese ? kModePromptTexts[2].text.japanese : kModePromptTexts[2].text.english, true},
    };
    RECT promptClient;
    GetClientRect(prompt, &promptClient);
    for (const auto& c : controls) {
        const HWND control = GetDlgItem(prompt, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(WindowText(control), c.text) << c.id;
        if (c.button) {
            SIZE ideal{0, 0};
            ASSERT_TRUE(SendMessageW(control, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
            EXPECT_LE(ideal.cx, ClientWidth(control)) << c.id;
        } else {
            EXPECT_LE(TextWidth(control), ClientWidth(control)) << c.id;
            EXPECT_EQ(GetWindowLongW(control, GWL_STYLE) & SS_ELLIPSISMASK, 0) << c.id << " is not cut";
        }
        RECT rect;
        GetWindowRect(control, &rect);
        MapWindowPoints(nullptr, prompt, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_GE(rect.left, 0) << c.id;
        EXPECT_LE(rect.right, promptClient.right) << c.id;
        EXPECT_LE(rect.bottom, promptClient.bottom) << c.id;
    }
    RECT window, work;
    GetWindowRect(prompt, &window);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_TRUE(window.left >= work.left && window.top >= work.top && window.right <= work.right &&
                window.bottom <= work.bottom);
    EXPECT_EQ(WindowText(prompt), WindowText(UiState.mainDialog)) << "the panel's caption";
}

bool g_japanese = false;

class ModePrompt : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenPanelForTest()); }
    void TearDown() override {
        WhenModePromptShows(nullptr);
        SetModePromptSeconds(kModePromptSeconds);
        DestroyPanelForTest();
    }
};

TEST_F(ModePrompt, ItsTextsAreWholeInBothLanguagesAtThisScale) {
    // The prefix's scale is the one this run was started for.
    if (const char* asked = std::getenv("QUELVANE_TEST_LOGPIXELS")) {
        const HDC screen = GetDC(nullptr);
        EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), std::atoi(asked));
        ReleaseDC(nullptr, screen);
    }
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), japanese ? 0 : 1);
        ASSERT_EQ(UiState.japaneseUi, japanese);
        g_japanese = japanese;
        WhenModePromptShows([](HWND prompt) {
            ExpectWhole(prompt, g_japanese);
            ClickPromptButton(prompt, IDC_MODE_PROMPT_REVERT);
        });
        EXPECT_FALSE(AskToKeepMode(UiState.mainDialog));
        EXPECT_EQ(ModePromptsSeen(), 1);
    }
}

void PressKey(HWND prompt, WPARAM key) {
    const HWND focus = GetFocus();
    PostMessageW(focus ? focus : prompt, WM_KEYDOWN, key, 0);
    PostMessageW(focus ? focus : prompt, WM_KEYUP, key, 0xC0000000);
}

// Only Keep keeps; Revert has the focus, so Enter gives it, as do Esc and the close box.
TEST_F(ModePrompt, OnlyKeepKeepsTheModeAndRevertIsTheDefault) {
    const struct {
        const char* name;
        void (*answer)(HWND prompt);
        bool keeps;
    } cases[] = {
        {"Keep", [](HWND prompt) { ClickPromptButton(prompt, IDC_MODE_PROMPT_KEEP); }, true},
        {"Revert", [](HWND prompt) { ClickPromptButton(prompt, IDC_MODE_PROMPT_REVERT); }, false},
        {"Enter", [](HWND prompt) { PressKey(prompt, VK_RETURN); }, false},
        {"Esc", [](HWND prompt) { PressKey(prompt, VK_ESCAPE); }, false},
        {"the close box", [](HWND prompt) { PostMessageW(prompt, WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WhenModePromptShows(c.answer);
        EXPECT_EQ(AskToKeepMode(UiState.mainDialog), c.keeps);
        EXPECT_EQ(ModePromptsSeen(), 1);
        EXPECT_EQ(ModePromptWindow(), nullptr) << "the prompt is gone";
        EXPECT_FALSE(IsWindowEnabled(UiState.mainDialog)) << "the commit's disabled look is back";
        EnableWindow(UiState.mainDialog, TRUE);
    }
}

std::vector<std::wstring> g_linesSeen;

void CALLBACK RecordCountdown(HWND, UINT, UINT_PTR, DWORD) {
    const HWND prompt = ModePromptWindow();
    if (!prompt) return;
    const std::wstring line = WindowText(GetDlgItem(prompt, IDC_MODE_PROMPT_COUNTDOWN));
    if (g_linesSeen.empty() || g_linesSeen.back() != line) g_linesSeen.push_back(line);
}

// Shortened to 3 s: the line counts every second down, and at the end the answer is Revert.
TEST_F(ModePrompt, WithNoAnswerItCountsDownAndReverts) {
    SetModePromptSeconds(3);
    g_linesSeen.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, RecordCountdown);
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(AskToKeepMode(UiState.mainDialog));
    const ULONGLONG waited = GetTickCount64() - start;
    KillTimer(nullptr, timer);
    EXPECT_GE(waited, 3000u) << "not before the countdown ended";
    EXPECT_EQ(g_linesSeen, (std::vector<std::wstring>{Countdown(false, 3), Countdown(false, 2), Countdown(false, 1)}));
    EXPECT_EQ(ModePromptWindow(), nullptr);
}

// The full length, as the line shows it when the prompt comes up.
TEST_F(ModePrompt, CountsFifteenSecondsByDefault) {
    WhenModePromptShows([](HWND prompt) {
        EXPECT_EQ(WindowText(GetDlgItem(prompt, IDC_MODE_PROMPT_COUNTDOWN)), Countdown(false, 15));
        ClickPromptButton(prompt, IDC_MODE_PROMPT_REVERT);
    });
    EXPECT_FALSE(AskToKeepMode(UiState.mainDialog));
    EXPECT_EQ(ModePromptsSeen(), 1);
}

}  // namespace
