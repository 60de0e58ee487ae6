// The mode lists and the mode a commit asks for, on the dummy display (started with 1280 x 1024 at
// 75 Hz), where a program can set the screen mode: this test sets it as another program would, on
// the panel's thread, which then gets its WM_DISPLAYCHANGE at once. A mode the commit sets is kept
// or taken back through its prompt, answered from a thread timer that the prompt's loop runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "resources/core/resource.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/demo_store.h"
#include "tests/support/mode_prompt_watch.h"
#include "tests/support/panel_harness.h"
#include "tests/support/standins.h"

namespace {

struct Size {
    DWORD width;
    DWORD height;
};

const Size kStart{1280, 1024};
const Size kOther{1152, 864};
const Size kPicked{1024, 768};

std::string SizeText(const Size& size) { return std::to_string(size.width) + " x " + std::to_string(size.height); }

std::string SizeInUse(DWORD which = ENUM_CURRENT_SETTINGS) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsA(nullptr, which, &mode)) return "(unknown)";
    return SizeText({mode.dmPelsWidth, mode.dmPelsHeight});
}

int g_displayChanges = 0;

LRESULT CALLBACK CountDisplayChanges(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DISPLAYCHANGE) ++g_displayChanges;
    return DefWindowProcW(window, message, wParam, lParam);
}

bool g_witnessMade = false;

// Depends on the machine: on a loaded one, Wine 8 on the dummy display sometimes tells no window of
// a change that succeeded (measured: no WM_DISPLAYCHANGE to the panel or the witness, then or
// later, and ENUM_CURRENT_SETTINGS briefly unreadable). Windows always sends it, inside the call;
// when the witness got none, the test sends the panel the message Windows would have sent, once
// the new mode reads back.
LONG SetSize(const Size& size) {
    DEVMODEA request{};
    request.dmSize = sizeof request;
    request.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    request.dmPelsWidth = size.width;
    request.dmPelsHeight = size.height;
    const int changesBefore = g_displayChanges;
    const LONG answer = ChangeDisplaySettingsA(&request, CDS_UPDATEREGISTRY);
    if (answer == DISP_CHANGE_SUCCESSFUL && g_witnessMade && g_displayChanges == changesBefore &&
        UiState.mainDialog) {
        for (int waited = 0; waited < 200 && SizeInUse() != SizeText(size); ++waited) Sleep(10);
        SendMessageW(UiState.mainDialog, WM_DISPLAYCHANGE, 32, MAKELPARAM(size.width, size.height));
    }
    return answer;
}

std::string Shown(int list) {
    const HWND control = MainItem(list);
    const LRESULT item = SendMessageA(control, CB_GETCURSEL, 0, 0);
    if (item < 0) return "(none)";
    char text[64] = {};
    SendMessageA(control, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
    return text;
}

long ItemOf(int list, const std::string& text) {
    return static_cast<long>(SendMessageA(MainItem(list), CB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void Apply() {
    SendMessageW(UiState.mainDialog, WM_COMMAND, MAKEWPARAM(IDC_MAIN_APPLY, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(UiState.mainDialog, IDC_MAIN_APPLY)));
}

class ModeFollow : public testing::Test {
protected:
    void SetUp() override {
        BeginStandIns();
        ASSERT_EQ(SetSize(kStart), DISP_CHANGE_SUCCESSFUL) << "a display whose mode can be set";
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = CountDisplayChanges;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ModeFollowWitness";
        RegisterClassW(&windowClass);
        witness_ = CreateWindowW(L"ModeFollowWitness", L"witness", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(witness_, nullptr);
        g_witnessMade = true;
        ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
        ASSERT_EQ(Shown(IDC_MAIN_RESOLUTION_LIST), SizeText(kStart));
        ASSERT_GE(ItemOf(IDC_MAIN_RESOLUTION_LIST, SizeText(kPicked)), 0);
    }
    void TearDown() override {
        WhenModePromptShows(nullptr);
        DestroyPanelForTest();
        if (witness_) DestroyWindow(witness_);
        g_witnessMade = false;
        EndStandIns();
    }

    HWND witness_ = nullptr;
};

void Keep(HWND prompt) { ClickPromptButton(prompt, IDC_MODE_PROMPT_KEEP); }
void Revert(HWND prompt) { ClickPromptButton(prompt, IDC_MODE_PROMPT_REVERT); }

// The user's pick (or none, or one set back to what the list showed) x another program's mode
// change before Apply (or none) x the prompt's answer: the mode after Apply, the lasting mode, the
// list, and whether Apply asked at all. Taken back, the mode is the lasting one: another program's
// where it stored one.
TEST_F(ModeFollow, ApplyAsksForTheUsersPickAndKeepsItOnlyWhenTheUserSaysSo) {
    const struct {
        const char* name;
        bool picks;
        bool picksBack;
        bool otherChanges;
        void (*answer)(HWND prompt);
        Size after;
    } cases[] = {
        {"nothing picked, nothing changed", false, false, false, Keep, kStart},
        {"nothing picked, another program's mode", false, false, true, Keep, kOther},
        {"a pick, nothing changed, kept", true, false, false, Keep, kPicked},
        {"a pick, nothing changed, taken back", true, false, false, Revert, kStart},
        {"a pick, then another program's mode, kept", true, false, true, Keep, kPicked},
        {"a pick, then another program's mode, taken back", true, false, true, Revert, kOther},
        {"a pick set back, then another program's mode", true, true, true, Keep, kOther},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(SetSize(kStart), DISP_CHANGE_SUCCESSFUL);
        ASSERT_EQ(Shown(IDC_MAIN_RESOLUTION_LIST), SizeText(kStart)) << "the lists follow the last case's reset";
        const HWND list = MainItem(IDC_MAIN_RESOLUTION_LIST);
        const long shown = SelectionOf(list);
        if (c.picks) PickItem(list, ItemOf(IDC_MAIN_RESOLUTION_LIST, SizeText(kPicked)));
        if (c.picksBack) PickItem(list, shown);
        if (c.otherChanges) {
            ASSERT_EQ(SetSize(kOther), DISP_CHANGE_SUCCESSFUL);
            EXPECT_EQ(Shown(IDC_MAIN_RESOLUTION_LIST), SizeText(c.picks && !c.picksBack ? kPicked : kOther));
        }
        const bool asks = c.picks && !c.picksBack;
        g_displayChanges = 0;
        WhenModePromptShows(c.answer);
        Apply();
        EXPECT_EQ(ModePromptsSeen(), asks ? 1 : 0) << "prompts";
        WhenModePromptShows(nullptr);
        EXPECT_EQ(SizeInUse(), SizeText(c.after));
        EXPECT_EQ(SizeInUse(ENUM_REGISTRY_SETTINGS), SizeText(c.after)) << "the lasting mode";
        EXPECT_EQ(Shown(IDC_MAIN_RESOLUTION_LIST), SizeText(c.after));
        EXPECT_EQ(g_displayChanges > 0, asks) << "mode requests";
        EXPECT_TRUE(ShownReports().empty());
    }
}

// A combination of listed entries the display does not offer (the dummy display has 1152 x 864 at
// 75 Hz only): reported, no prompt, the screen and the lasting mode as they were, and the lists
// back on the mode in use, so that nothing is asked for again until the user picks again.
TEST_F(ModeFollow, ARefusedRequestIsReportedAndLeavesTheListsOnTheModeInUse) {
    const std::string rateInUse = Shown(IDC_MAIN_REFRESH_RATE_LIST);
    ASSERT_NE(rateInUse, "60");
    PickItem(MainItem(IDC_MAIN_RESOLUTION_LIST), ItemOf(IDC_MAIN_RESOLUTION_LIST, SizeText(kOther)));
    PickItem(MainItem(IDC_MAIN_REFRESH_RATE_LIST), ItemOf(IDC_MAIN_REFRESH_RATE_LIST, "60"));
    WhenModePromptShows(Keep);
    g_displayChanges = 0;
    Apply();
    EXPECT_EQ(ModePromptsSeen(), 0) << "no prompt";
    EXPECT_EQ(g_displayChanges, 0);
    EXPECT_EQ(SizeInUse(), SizeText(kStart));
    EXPECT_EQ(SizeInUse(ENUM_REGISTRY_SETTINGS), SizeText(kStart));
    ASSERT_EQ(ShownReports().size(), 1u) << "reported";
    EXPECT_EQ(Shown(IDC_MAIN_RESOLUTION_LIST), SizeText(kStart));
    EXPECT_EQ(Shown(IDC_MAIN_REFRESH_RATE_LIST), rateInUse);
    Apply();
    EXPECT_EQ(ShownReports().size(), 1u) << "nothing asked for again";
}

// A logoff while the prompt waits is agreed to, by the prompt and by the panel (the store steps
// are over); when the session ends, the mode goes back before the prompt answers.
TEST_F(ModeFollow, ALogoffDuringThePromptIsAgreedToAndTheModeGoesBackFirst) {
    PickItem(MainItem(IDC_MAIN_RESOLUTION_LIST), ItemOf(IDC_MAIN_RESOLUTION_LIST, SizeText(kPicked)));
    static LRESULT panelAgrees, promptAgrees;
    static std::string sizeAfterEnd;
    panelAgrees = promptAgrees = -1;
    WhenModePromptShows([](HWND prompt) {
        EXPECT_EQ(SizeInUse(), SizeText(kPicked)) << "the mode is in use meanwhile";
        panelAgrees = SendMessageW(UiState.mainDialog, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
        promptAgrees = SendMessageW(prompt, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
        SendMessageW(prompt, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        sizeAfterEnd = SizeInUse();
    });
    Apply();
    EXPECT_EQ(ModePromptsSeen(), 1);
    EXPECT_EQ(panelAgrees, TRUE);
    EXPECT_EQ(promptAgrees, TRUE);
    EXPECT_EQ(sizeAfterEnd, SizeText(kStart)) << "back when the session's end returned";
    EXPECT_EQ(SizeInUse(ENUM_REGISTRY_SETTINGS), SizeText(kStart));
    EXPECT_EQ(Shown(IDC_MAIN_RESOLUTION_LIST), SizeText(kStart));
}

// The request's own WM_DISPLAYCHANGE, sent before ChangeDisplaySettingsA returns, changes no list,
// not even one the user left: a refresh rate of 1 asks for the display's default, which Wine sets
// at 60 Hz. The first Apply makes "1" the applied selection, the second asks for a size with it.
TEST_F(ModeFollow, TheListsKeepTheAppliedSelectionThroughTheRequestsOwnDisplayChange) {
    const HWND refresh = MainItem(IDC_MAIN_REFRESH_RATE_LIST);
    const long one = static_cast<long>(SendMessageA(refresh, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1")));
    PickItem(refresh, one);
    Apply();
    EXPECT_EQ(SizeInUse(), SizeText(kStart));
    EXPECT_EQ(Shown(IDC_MAIN_REFRESH_RATE_LIST), "1");
    PickItem(MainItem(IDC_MAIN_RESOLUTION_LIST), ItemOf(IDC_MAIN_RESOLUTION_LIST, SizeText(kPicked)));
    WhenModePromptShows(Keep);
    Apply();
    WhenModePromptShows(nullptr);
    EXPECT_EQ(SizeInUse(), SizeText(kPicked));
    EXPECT_EQ(Shown(IDC_MAIN_REFRESH_RATE_LIST), "1");
    EXPECT_EQ(Shown(IDC_MAIN_RESOLUTION_LIST), SizeText(kPicked));

    // As applied, the lists follow the next change of another program's.
    ASSERT_EQ(SetSize(kOther), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(Shown(IDC_MAIN_RESOLUTION_LIST), SizeText(kOther));
    EXPECT_NE(Shown(IDC_MAIN_REFRESH_RATE_LIST), "1");
}

bool g_ranDuringCommit = false;
void (*g_duringCommit)() = nullptr;

// Runs on the panel's thread when the commit's first wait takes sent messages.
LRESULT CALLBACK RunDuringCommit(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_APP) return DefWindowProcW(window, message, wParam, lParam);
    g_ranDuringCommit = UiState.commit.running;
    g_duringCommit();
    return 0;
}

DWORD WINAPI SendToWitness(void* window) {
    SendMessageW(static_cast<HWND>(window), WM_APP, 0, 0);
    return 0;
}

// Apply, with action run inside the commit, from its wait on the first command to a tray program
// that never answers (a wait of its bound, which takes sent messages; an answering tray program
// may answer before the wait takes any). The message is sent before Apply begins.
void ApplyWithinCommit(HWND witness, void (*action)()) {
    ASSERT_TRUE(StartStandIn(L"dadizoda.exe", L"QUELVANE_STANDIN_TRAY_HUNG=1"));
    ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
    SetWindowLongPtrW(witness, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RunDuringCommit));
    g_duringCommit = action;
    g_ranDuringCommit = false;
    const HANDLE sender = CreateThread(nullptr, 0, SendToWitness, witness, 0, nullptr);
    ASSERT_NE(sender, nullptr);
    for (int waited = 0; !(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) && waited < 10000; ++waited) Sleep(1);
    Apply();
    // Taken here at the latest, if the commit never took it.
    for (int waited = 0; WaitForSingleObject(sender, 0) == WAIT_TIMEOUT && waited < 10000; waited += 10) PumpMessages(10);
    CloseHandle(sender);
    ASSERT_TRUE(g_ranDuringCommit) << "the action ran during the commit";
}

// The commit takes the lists once, at its start: another program's pick, straight to the list with
// the notification that goes with it, while the commit waits on the tray program asks for no mode
// in this commit.
TEST_F(ModeFollow, APickArrivingDuringTheCommitIsNotAskedForByIt) {
    ApplyWithinCommit(witness_, [] {
        PickItem(MainItem(IDC_MAIN_RESOLUTION_LIST), ItemOf(IDC_MAIN_RESOLUTION_LIST, SizeText(kPicked)));
    });
    EXPECT_EQ(SizeInUse(), SizeText(kStart));
    EXPECT_EQ(Shown(IDC_MAIN_RESOLUTION_LIST), SizeText(kPicked)) << "the list shows what arrived";
}

// The user picked a depth; another program sets a size while the commit runs. The commit asks for
// the lists as they were at its start, size included, and the size list, which the user left,
// shows what was asked for: the mode set and kept, not the one the request overtook.
TEST_F(ModeFollow, AModeSetDuringACommitThatAsksForOneIsNotFollowed) {
    const long depth16 = ItemOf(IDC_MAIN_COLOR_DEPTH_LIST, "16");
    ASSERT_GE(depth16, 0);
    PickItem(MainItem(IDC_MAIN_COLOR_DEPTH_LIST), depth16);
    WhenModePromptShows(Keep);
    ApplyWithinCommit(witness_, [] { ASSERT_EQ(SetSize(kOther), DISP_CHANGE_SUCCESSFUL); });
    EXPECT_EQ(ModePromptsSeen(), 1);
    EXPECT_EQ(SizeInUse(), SizeText(kStart));
    EXPECT_EQ(Shown(IDC_MAIN_RESOLUTION_LIST), SizeText(kStart));
    EXPECT_TRUE(ShownReports().empty());
}

}  // namespace
