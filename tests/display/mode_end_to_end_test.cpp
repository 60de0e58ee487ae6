// The built quelvane.exe on a display whose programs can change the screen mode. On a virtual
// desktop of 1280 x 1024 (ModeEndToEnd), where every process of the prefix sees a change at once,
// this program changes the mode as another program would (with CDS_UPDATEREGISTRY, and running on
// until the panel has ended), and the panel's lists follow it; an Apply of a colour edit leaves
// that mode as it was set, and a mode the user picked is set and kept. On the dummy display
// (ModePromptEndToEnd, started with 1280 x 1024 at 75 Hz) the mode the panel sets is kept only
// when the user answers its prompt with Keep, goes back at once with Revert and after 15 s with
// no answer, while the window answers; a combination the display does not offer is reported with
// no prompt. There a running process may keep the mode it last read, so the modes are read by a
// freshly started process (mode_reader.exe).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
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

struct Pressed {
    HWND window;
    int id;
};

DWORD WINAPI SendPress(void* parameter) {
    const auto* pressed = static_cast<const Pressed*>(parameter);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(pressed->window, WM_COMMAND, MAKEWPARAM(pressed->id, BN_CLICKED), 0, SMTO_NORMAL, 60000, &ignored);
    return 0;
}

// Apply or OK pressed from a thread of this program: the commit runs inside the command, prompt
// included, so the thread ends when the commit has returned.
HANDLE PressFromAThread(Pressed* pressed) { return CreateThread(nullptr, 0, SendPress, pressed, 0, nullptr); }

// Waits taking this program's messages: every mode change is sent to the witness window, and the
// change waits for its answer.
bool Ended(HANDLE thread, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        Pump();
        if (WaitForSingleObject(thread, 0) == WAIT_OBJECT_0) break;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        MsgWaitForMultipleObjects(1, &thread, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    }
    CloseHandle(thread);
    return true;
}

// The screen mode prompt the panel's window owns (a box with a Keep button), or null.
HWND ModePrompt(HWND window) {
    const HWND box = OwnedMessageBox(window);
    return box && GetDlgItem(box, IDC_MODE_PROMPT_KEEP) ? box : nullptr;
}

HWND WaitForModePrompt(HWND window) {
    for (int waited = 0; waited < 10000; waited += 20) {
        Pump();
        if (const HWND prompt = ModePrompt(window)) return prompt;
        Sleep(20);
    }
    return nullptr;
}

void ClickPromptButton(HWND prompt, int id) { Answer(GetDlgItem(prompt, id), BM_CLICK); }

std::wstring ControlText(HWND control) {
    wchar_t text[256] = {};
    Answer(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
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
        ASSERT_EQ(ModeOf(ENUM_CURRENT_SETTINGS), kStart) << "a display whose mode can be set";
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

// The user's pick stays through another program's change and is set by Apply and kept; the lists,
// as applied, follow the next change again.
TEST_F(ModeEndToEnd, AModeTheUserPickedIsSetOverAnotherProgramsChangeAndKept) {
    ASSERT_TRUE(Pick(window_, IDC_MAIN_RESOLUTION_LIST, L"1024 x 768"));
    ASSERT_EQ(SetModeAsAnotherProgram({1152, 864, 32}), DISP_CHANGE_SUCCESSFUL);
    EditGamma(window_);
    Pressed apply{window_, IDC_MAIN_APPLY};
    const HANDLE commit = PressFromAThread(&apply);
    const HWND prompt = WaitForModePrompt(window_);
    ASSERT_NE(prompt, nullptr);
    ClickPromptButton(prompt, IDC_MODE_PROMPT_KEEP);
    ASSERT_TRUE(Ended(commit, 10000));
    const Mode picked{1024, 768, 32};
    EXPECT_EQ(ModeOf(ENUM_CURRENT_SETTINGS), picked);
    EXPECT_EQ(ModeOf(ENUM_REGISTRY_SETTINGS), picked);
    EXPECT_EQ(Shown(window_, IDC_MAIN_RESOLUTION_LIST), L"1024 x 768");
    EXPECT_EQ(OwnedMessageBox(window_), nullptr) << "nothing to report";

    ASSERT_EQ(SetModeAsAnotherProgram({1152, 864, 32}), DISP_CHANGE_SUCCESSFUL);
    EXPECT_TRUE(WaitForShown(window_, IDC_MAIN_RESOLUTION_LIST, L"1152 x 864"));
}

// Both modes as a process started now reads them: in use, and lasting.
struct Modes {
    Mode inUse;
    Mode lasting;
};

Modes ModesNow() {
    const std::string output = OutputOf(L"\"" + BuiltProgramPath(L"mode_reader.exe") + L"\"", 10000);
    Modes modes{};
    unsigned long v[8] = {};
    if (std::sscanf(output.c_str(), "%lu %lu %lu %lu %lu %lu %lu %lu", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                    &v[7]) == 8)
        modes = {{v[0], v[1], v[2]}, {v[4], v[5], v[6]}};
    return modes;
}

class ModePromptEndToEnd : public ModeEndToEnd {};

const Mode kPicked{1024, 768, 32};

// Revert: back at once, when the commit returns. Keep: the mode stays and is the lasting mode.
TEST_F(ModePromptEndToEnd, RevertTakesThePickBackAtOnceAndKeepMakesItTheLastingMode) {
    const struct {
        const char* name;
        int button;
        Mode after;
        const wchar_t* shown;
    } cases[] = {
        {"Revert", IDC_MODE_PROMPT_REVERT, kStart, L"1280 x 1024"},
        {"Keep", IDC_MODE_PROMPT_KEEP, kPicked, L"1024 x 768"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Pick(window_, IDC_MAIN_RESOLUTION_LIST, L"1024 x 768"));
        Pressed apply{window_, IDC_MAIN_APPLY};
        const HANDLE commit = PressFromAThread(&apply);
        const HWND prompt = WaitForModePrompt(window_);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(ModesNow().inUse, kPicked) << "in use meanwhile";
        ClickPromptButton(prompt, c.button);
        ASSERT_TRUE(Ended(commit, 10000));
        const Modes after = ModesNow();
        EXPECT_EQ(after.inUse, c.after);
        EXPECT_EQ(after.lasting, c.after) << "the lasting mode";
        EXPECT_EQ(Shown(window_, IDC_MAIN_RESOLUTION_LIST), c.shown);
        EXPECT_EQ(OwnedMessageBox(window_), nullptr);
    }
}

// The one test that waits the whole countdown: the prompt shows and counts down, the mode is in
// use meanwhile, the lasting mode never changes, and the window answers throughout; after 15 s
// the previous mode is back and the lists show it.
TEST_F(ModePromptEndToEnd, WithNoAnswerThePreviousModeComesBackAfterFifteenSeconds) {
    ASSERT_TRUE(Pick(window_, IDC_MAIN_RESOLUTION_LIST, L"1024 x 768"));
    Pressed apply{window_, IDC_MAIN_APPLY};
    const HANDLE commit = PressFromAThread(&apply);
    const HWND prompt = WaitForModePrompt(window_);
    ASSERT_NE(prompt, nullptr);
    const ULONGLONG shown = GetTickCount64();
    EXPECT_EQ(ControlText(GetDlgItem(prompt, IDC_MODE_PROMPT_QUESTION)), L"Keep these display settings?");
    const std::wstring first = ControlText(GetDlgItem(prompt, IDC_MODE_PROMPT_COUNTDOWN));
    EXPECT_EQ(ModesNow().inUse, kPicked) << "in use meanwhile";
    int unanswered = 0, lastingChanged = 0, lastingReads = 0;
    std::wstring last = first;
    bool counted = false;
    ULONGLONG nextRead = 0;
    while (MsgWaitForMultipleObjects(1, &commit, FALSE, 250, QS_ALLINPUT) != WAIT_OBJECT_0 &&
           GetTickCount64() - shown < 30000) {
        Pump();
        DWORD_PTR ignored = 0;
        if (!SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored)) ++unanswered;
        if (GetTickCount64() >= nextRead && ModePrompt(window_)) {
            nextRead = GetTickCount64() + 1000;
            ++lastingReads;
            if (!(ModesNow().lasting == kStart)) ++lastingChanged;
        }
        if (ModePrompt(window_)) {
            const std::wstring line = ControlText(GetDlgItem(prompt, IDC_MODE_PROMPT_COUNTDOWN));
            counted = counted || line != first;
            if (!line.empty()) last = line;
        }
    }
    const ULONGLONG waited = GetTickCount64() - shown;
    ASSERT_TRUE(Ended(commit, 10000));
    EXPECT_EQ(first, L"The previous settings return in 15 seconds.");
    EXPECT_TRUE(counted) << "the line counts down";
    EXPECT_EQ(last, L"The previous settings return in 1 second.");
    EXPECT_GE(waited, 14000u) << "not before the countdown's end";
    EXPECT_GT(lastingReads, 5);
    EXPECT_EQ(unanswered, 0) << "the window answered throughout";
    EXPECT_EQ(lastingChanged, 0) << "the lasting mode never changed";
    const Modes after = ModesNow();
    EXPECT_EQ(after.inUse, kStart) << "the previous mode is back";
    EXPECT_EQ(after.lasting, kStart);
    EXPECT_EQ(Shown(window_, IDC_MAIN_RESOLUTION_LIST), L"1280 x 1024");
    EXPECT_EQ(OwnedMessageBox(window_), nullptr);
}

// OK with Keep: the window stays while the prompt waits, and closes after the answer with exit
// code 0; the mode stays as the lasting mode.
TEST_F(ModePromptEndToEnd, OkWithKeepClosesTheWindowAfterTheAnswer) {
    ASSERT_TRUE(Pick(window_, IDC_MAIN_RESOLUTION_LIST, L"1024 x 768"));
    Pressed ok{window_, IDC_MAIN_OK};
    const HANDLE commit = PressFromAThread(&ok);
    const HWND prompt = WaitForModePrompt(window_);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(WaitForExit(panel_.process, 500), static_cast<DWORD>(STILL_ACTIVE)) << "open until the answer";
    EXPECT_TRUE(IsWindow(window_));
    ClickPromptButton(prompt, IDC_MODE_PROMPT_KEEP);
    ASSERT_TRUE(Ended(commit, 10000));
    EXPECT_EQ(WaitForExit(panel_.process, 20000), 0u);
    window_ = nullptr;
    EXPECT_EQ(ModesNow().lasting, kPicked);
}

// A listed rate the chosen resolution lacks (the dummy display has 1152 x 864 at 75 Hz only):
// reported, no prompt, nothing changed, and the lists on the mode in use.
TEST_F(ModePromptEndToEnd, ACombinationTheDisplayDoesNotOfferIsReportedWithNoPrompt) {
    ASSERT_EQ(Shown(window_, IDC_MAIN_REFRESH_RATE_LIST), L"75") << "the dummy display's rate at start";
    ASSERT_TRUE(Pick(window_, IDC_MAIN_RESOLUTION_LIST, L"1152 x 864"));
    ASSERT_TRUE(Pick(window_, IDC_MAIN_REFRESH_RATE_LIST, L"60"));
    g_displayChanges = 0;
    Pressed apply{window_, IDC_MAIN_APPLY};
    const HANDLE commit = PressFromAThread(&apply);
    const HWND report = WaitForOwnedMessageBox(window_, 10000);
    ASSERT_NE(report, nullptr) << "reported";
    EXPECT_EQ(GetDlgItem(report, IDC_MODE_PROMPT_KEEP), nullptr) << "a report, not the prompt";
    EXPECT_NE(MessageBoxText(report).find(L"does not offer"), std::wstring::npos) << testing::PrintToString(MessageBoxText(report));
    DismissMessageBox(report);
    ASSERT_TRUE(Ended(commit, 10000));
    EXPECT_EQ(g_displayChanges, 0) << "no mode set";
    const Modes after = ModesNow();
    EXPECT_EQ(after.inUse, kStart);
    EXPECT_EQ(after.lasting, kStart);
    EXPECT_EQ(Shown(window_, IDC_MAIN_RESOLUTION_LIST), L"1280 x 1024");
    EXPECT_EQ(Shown(window_, IDC_MAIN_REFRESH_RATE_LIST), L"75");
}

}  // namespace
