// The built panel while a commit waits for the tray program, watched from another process: the
// window keeps answering sent and posted messages and is never taken for hung, the tray gets its
// commands in the usual order, input given meanwhile is dropped, a logoff asked meanwhile is
// refused until every value is stored (and agreed to while the report is up), a quit waits for
// the report, and another program's tab switch changes no page.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "companions/core/hotkey_table.h"
#include "resources/core/resource.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_process.h"
#include "tests/support/standins.h"

namespace {

constexpr DWORD kAliveBoundMs = 150;
constexpr const wchar_t* kSlowTray = L"QUELVANE_STANDIN_TRAY_DELAY_MS=1500";
constexpr const wchar_t* kSlowerTray = L"QUELVANE_STANDIN_TRAY_DELAY_MS=3000";

// Without SMTO_ABORTIFHUNG: a panel that Windows takes for hung is still given the whole time-out.
LRESULT AnswerWithin(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, DWORD timeoutMs = 5000) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &answer);
    return static_cast<LRESULT>(answer);
}

void Press(HWND window, int id) { PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// The persistence program's restart is the commit's last store step; the window is enabled again
// once the commit has returned.
bool WaitForCommitEnd(HWND window) {
    if (!WaitForLogLine("zivezavo.exe start", 30000)) return false;
    for (int waited = 0; waited < 300; ++waited) {
        if (IsWindowEnabled(window)) return true;
        Sleep(100);
    }
    return false;
}

// What a watcher saw of the window while it ran: the longest round trip of a sent WM_NULL, the
// longest time until a posted message was taken, and whether the system ever took it for hung.
struct Watch {
    HWND window;
    HWND edit;  // a hotkey text: its selection shows that a posted EM_SETSEL was taken
    LPARAM editLength;
    std::atomic<bool> stop{false};
    DWORD longestSentMs = 0;
    DWORD longestPostedMs = 0;
    bool everHung = false;
    int unanswered = 0;  // sends that failed or timed out
    int rounds = 0;
};

// Beside the rounds, which may themselves wait on the window.
DWORD WINAPI WatchForHung(void* parameter) {
    auto* watch = static_cast<Watch*>(parameter);
    while (!watch->stop) {
        if (IsHungAppWindow(watch->window)) watch->everHung = true;
        Sleep(50);
    }
    return 0;
}

DWORD WINAPI WatchWindow(void* parameter) {
    auto* watch = static_cast<Watch*>(parameter);
    for (int round = 0; !watch->stop; ++round) {
        const ULONGLONG sent = GetTickCount64();
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutW(watch->window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer)) watch->unanswered++;
        watch->longestSentMs = std::max(watch->longestSentMs, static_cast<DWORD>(GetTickCount64() - sent));
        const LPARAM end = round % 2 ? watch->editLength : 0;
        const ULONGLONG posted = GetTickCount64();
        PostMessageW(watch->edit, EM_SETSEL, 0, end);
        while (static_cast<LPARAM>(HIWORD(AnswerWithin(watch->edit, EM_GETSEL))) != end &&
               GetTickCount64() - posted < 10000)
            Sleep(5);
        watch->longestPostedMs = std::max(watch->longestPostedMs, static_cast<DWORD>(GetTickCount64() - posted));
        watch->rounds = round + 1;
        Sleep(20);
    }
    return 0;
}

class CommitWaits : public testing::Test {
protected:
    void SetUp() override {
        BeginStandIns();
        RemoveDriverStore();
        SeedDemoStore();
    }
    void TearDown() override {
        MakeKeyWritable(StoreValue::ColorExDisplay0);
        EndStandIns();
        RemoveDriverStore();
        RemovePlacedStandIns();
    }

    static void StartTray(const wchar_t* delay) {
        ASSERT_TRUE(StartStandIn(L"dadizoda.exe", delay));
        ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
    }
    static HWND StartPanelWindow(Started* panel) {
        *panel = StartPanel(SW_SHOWNORMAL);
        return panel->ok ? WaitForPanelWindow(panel->process.dwProcessId) : nullptr;
    }
    // The hotkey text with the longest text, so that a selection of all of it differs from none.
    static HWND LongestHotKeyEdit(HWND window) {
        const HWND page = PanelPage(window, kHotKeyRows[0].editId);
        HWND longest = nullptr;
        LRESULT longestLength = 0;
        for (const HotKeyRow& row : kHotKeyRows) {
            const HWND edit = GetDlgItem(page, row.editId);
            const LRESULT length = AnswerWithin(edit, WM_GETTEXTLENGTH);
            if (length > longestLength) {
                longest = edit;
                longestLength = length;
            }
        }
        return longest;
    }
    // Applies and watches the window until the commit has restarted the persistence program.
    static void ApplyWatching(HWND window, Watch* watch) {
        watch->window = window;
        watch->edit = LongestHotKeyEdit(window);
        ASSERT_NE(watch->edit, nullptr);
        watch->editLength = AnswerWithin(watch->edit, WM_GETTEXTLENGTH);
        const HANDLE watchers[] = {CreateThread(nullptr, 0, WatchWindow, watch, 0, nullptr),
                                   CreateThread(nullptr, 0, WatchForHung, watch, 0, nullptr)};
        ASSERT_NE(watchers[0], nullptr);
        ASSERT_NE(watchers[1], nullptr);
        Press(window, IDC_MAIN_APPLY);
        EXPECT_TRUE(WaitForCommitEnd(window));
        watch->stop = true;
        WaitForMultipleObjects(2, watchers, TRUE, 30000);
        for (const HANDLE watcher : watchers) CloseHandle(watcher);
    }
    static std::vector<std::string> TrayCommands() {
        std::vector<std::string> commands;
        for (const std::string& line : StandInLog())
            if (line.rfind("dadizoda.exe command ", 0) == 0) commands.push_back(line.substr(21));
        return commands;
    }
    static void Close(HWND window, Started* panel) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForExit(panel->process, 20000), 0u);
        Release(*panel);
    }
};

void ExpectAlive(const Watch& watch) {
    SCOPED_TRACE(testing::Message() << watch.rounds << " rounds, longest sent " << watch.longestSentMs
                                    << " ms, longest posted " << watch.longestPostedMs << " ms");
    EXPECT_GT(watch.rounds, 10);
    EXPECT_EQ(watch.unanswered, 0);
    EXPECT_LE(watch.longestSentMs, kAliveBoundMs) << "a sent WM_NULL's round trip";
    EXPECT_LE(watch.longestPostedMs, kAliveBoundMs) << "a posted message waited to be taken";
    EXPECT_FALSE(watch.everHung) << "IsHungAppWindow";
}

// The tray icon on and the tray program missing: the commit looks for its window for 5 seconds.
TEST_F(CommitWaits, TheWindowStaysAliveWhileTheMissingTrayIsWaitedFor) {
    ASSERT_TRUE(PlaceStandInsForThePanel({L"zevad.exe", L"zivezavo.exe"}));
    Started panel;
    const HWND window = StartPanelWindow(&panel);
    ASSERT_NE(window, nullptr);
    Watch watch;
    ASSERT_NO_FATAL_FAILURE(ApplyWatching(window, &watch));
    ExpectAlive(watch);
    EXPECT_EQ(LogCount("dadizoda.exe start"), 0);
    Close(window, &panel);
}

// A tray that answers each command late: the same commands in the same order as a prompt tray
// gets them, while the window stays alive.
TEST_F(CommitWaits, TheWindowStaysAliveWhileASlowTrayAnswersInTheUsualOrder) {
    ASSERT_TRUE(PlaceStandInsForThePanel()) << GetLastError();
    std::vector<std::string> prompt;
    for (const wchar_t* delay : {static_cast<const wchar_t*>(nullptr), kSlowTray}) {
        SCOPED_TRACE(delay ? "slow tray" : "prompt tray");
        ASSERT_NO_FATAL_FAILURE(StartTray(delay));
        Started panel;
        const HWND window = StartPanelWindow(&panel);
        ASSERT_NE(window, nullptr);
        Watch watch;
        ASSERT_NO_FATAL_FAILURE(ApplyWatching(window, &watch));
        if (delay) {
            ExpectAlive(watch);
            // The posted commands are still being answered when the commit has returned.
            for (int waited = 0; waited < 100 && TrayCommands().size() < prompt.size(); ++waited) Sleep(100);
            EXPECT_EQ(TrayCommands(), prompt);
        } else {
            prompt = TrayCommands();
            EXPECT_GE(prompt.size(), 3u) << "the balloons and the scaling command";
        }
        Close(window, &panel);
        EndStandIns();
        BeginStandIns();
    }
}

bool AgreesToEndTheSession(HWND window, LPARAM reason) {
    return AnswerWithin(window, WM_QUERYENDSESSION, 0, reason, 10000) != FALSE;
}

// One second into a commit with a slow tray, the system asks whether the session may end (as a
// logoff, and as an installer's restart does): no, until the commit has stored every value.
TEST_F(CommitWaits, ALogoffDuringACommitIsRefusedUntilEveryValueIsStored) {
    ASSERT_TRUE(PlaceStandInsForThePanel()) << GetLastError();
    ASSERT_NO_FATAL_FAILURE(StartTray(kSlowerTray));
    Started panel;
    const HWND window = StartPanelWindow(&panel);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(AgreesToEndTheSession(window, 0)) << "no commit runs yet";
    // The user's changes, so that each is a value the commit must store.
    const HWND page = PanelPage(window, IDC_HOTKEY_PROFILE_WARNING_CHECK);
    const int boxes[] = {IDC_HOTKEY_OPTIMAL_BALLOON_CHECK, IDC_HOTKEY_BALLOON_CHECK, IDC_HOTKEY_PROFILE_WARNING_CHECK};
    const StoreValue flags[] = {StoreValue::ShowOptimalBalloon, StoreValue::ShowGraphicsBalloon,
                                StoreValue::IsWarningEnabled};
    uint32_t expected[3] = {};
    for (int i = 0; i < 3; ++i) {
        const bool checked = AnswerWithin(GetDlgItem(page, boxes[i]), BM_GETCHECK) == BST_CHECKED;
        AnswerWithin(GetDlgItem(page, boxes[i]), BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED);
        expected[i] = checked ? 0 : 1;
    }
    AnswerWithin(GetDlgItem(page, kHotKeyRows[1].editId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"<Ctrl>F7"));
    const HWND dpst = GetDlgItem(window, IDC_MAIN_DPST_SLIDER);
    const auto position = static_cast<uint32_t>(AnswerWithin(dpst, TBM_GETPOS) == 2 ? 3 : 2);
    AnswerWithin(dpst, TBM_SETPOS, TRUE, static_cast<LPARAM>(position));

    Press(window, IDC_MAIN_APPLY);
    Sleep(1000);
    EXPECT_FALSE(IsWindowEnabled(window)) << "busy: the window is disabled";
    EXPECT_FALSE(AgreesToEndTheSession(window, 0)) << "a logoff";
    EXPECT_FALSE(AgreesToEndTheSession(window, ENDSESSION_CLOSEAPP)) << "an installer's restart";
    AnswerWithin(window, WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(LogCount("zivezavo.exe start"), 0) << "the commit still runs";

    ASSERT_TRUE(WaitForCommitEnd(window));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadStored(flags[i]).data, LittleEndian(expected[i])) << StoreEntryFor(flags[i]).valueName;
    EXPECT_EQ(ReadStored(kHotKeyRows[1].value).data, TextBytes(L"<Ctrl>F7"));
    EXPECT_EQ(ReadStored(StoreValue::PowerDpstAggressivenessLevel).data, LittleEndian(position + 1));
    EXPECT_TRUE(AgreesToEndTheSession(window, 0)) << "once the commit has returned";
    Close(window, &panel);
}

// Device0 read-only, so the commit has a report to show: once it is up every value has been
// stored, and a report nobody reads holds off no logoff and no installer's restart.
TEST_F(CommitWaits, ALogoffWhileTheReportIsUpIsAgreedTo) {
    ASSERT_TRUE(PlaceStandInsForThePanel()) << GetLastError();
    ASSERT_TRUE(MakeKeyReadOnly(StoreValue::ColorExDisplay0));
    Started panel;
    const HWND window = StartPanelWindow(&panel);
    ASSERT_NE(window, nullptr);
    Press(window, IDC_MAIN_APPLY);
    const HWND box = WaitForOwnedMessageBox(window, 20000);
    ASSERT_NE(box, nullptr) << "no report";
    EXPECT_TRUE(AgreesToEndTheSession(window, 0)) << "a logoff";
    EXPECT_TRUE(AgreesToEndTheSession(window, ENDSESSION_CLOSEAPP)) << "an installer's restart";
    AnswerWithin(window, WM_ENDSESSION, FALSE, 0);
    EXPECT_TRUE(IsWindow(box)) << "the report stays up when the session goes on";
    DismissMessageBox(box);
    Close(window, &panel);
}

// A quit posted to the panel's thread while the commit waits for a slow tray, with Device0
// read-only so that a report is due: every step runs, the report shows, and once it is read the
// process ends with the quit's exit code.
TEST_F(CommitWaits, AQuitDuringACommitEndsThePanelWithItsCodeAfterTheReport) {
    ASSERT_TRUE(PlaceStandInsForThePanel()) << GetLastError();
    ASSERT_NO_FATAL_FAILURE(StartTray(kSlowTray));
    ASSERT_TRUE(MakeKeyReadOnly(StoreValue::ColorExDisplay0));
    Started panel;
    const HWND window = StartPanelWindow(&panel);
    ASSERT_NE(window, nullptr);
    Press(window, IDC_MAIN_APPLY);
    Sleep(1000);
    ASSERT_EQ(LogCount("zivezavo.exe start"), 0) << "the commit still runs";
    constexpr WPARAM kQuitCode = 7;
    ASSERT_TRUE(PostThreadMessageW(panel.process.dwThreadId, WM_QUIT, kQuitCode, 0));
    const HWND box = WaitForOwnedMessageBox(window, 20000);
    ASSERT_NE(box, nullptr) << "the report was lost";
    EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 10000)) << "every step ran before the report";
    EXPECT_EQ(WaitForExit(panel.process, 500), static_cast<DWORD>(STILL_ACTIVE)) << "the report waits to be read";
    DismissMessageBox(box);
    EXPECT_EQ(WaitForExit(panel.process, 20000), static_cast<DWORD>(kQuitCode));
    Release(panel);
}

// The space bar on a check box, as the keyboard posts it.
void Click(HWND control) {
    PostMessageW(control, WM_KEYDOWN, VK_SPACE, 0x00390001);
    PostMessageW(control, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
}

// A key press on a check box during the commit, as it would queue behind the commit's wait.
TEST_F(CommitWaits, AClickDuringACommitIsDroppedNotDoneAfterwards) {
    ASSERT_TRUE(PlaceStandInsForThePanel()) << GetLastError();
    ASSERT_NO_FATAL_FAILURE(StartTray(kSlowerTray));
    Started panel;
    const HWND window = StartPanelWindow(&panel);
    ASSERT_NE(window, nullptr);
    const HWND box = GetDlgItem(window, IDC_MAIN_DPST_CHECK);
    const LRESULT before = AnswerWithin(box, BM_GETCHECK);

    Press(window, IDC_MAIN_APPLY);
    Sleep(1000);
    ASSERT_EQ(LogCount("zivezavo.exe start"), 0) << "the commit still runs";
    Click(box);
    ASSERT_TRUE(WaitForCommitEnd(window));
    // Posted messages are taken in order: once a selection posted after the key shows, the key
    // has been taken too.
    const HWND edit = LongestHotKeyEdit(window);
    const LPARAM length = AnswerWithin(edit, WM_GETTEXTLENGTH);
    ASSERT_GT(length, 0);
    PostMessageW(edit, EM_SETSEL, 0, length);
    for (int waited = 0; waited < 200 && static_cast<LPARAM>(HIWORD(AnswerWithin(edit, EM_GETSEL))) != length; ++waited)
        Sleep(50);
    EXPECT_EQ(AnswerWithin(box, BM_GETCHECK), before) << "the click was not kept for after the commit";

    Click(box);
    for (int waited = 0; waited < 50 && AnswerWithin(box, BM_GETCHECK) == before; ++waited) Sleep(100);
    EXPECT_NE(AnswerWithin(box, BM_GETCHECK), before) << "with no commit running the click checks the box";
    Close(window, &panel);
}

bool ShowsPage(HWND window, int controlId) {
    return IsWindowVisible(PanelPage(window, controlId)) != FALSE;
}

// Another program moves the tab's focus while the commit waits for a slow tray.
TEST_F(CommitWaits, ATabSwitchFromAnotherProgramDuringACommitChangesNoPage) {
    ASSERT_TRUE(PlaceStandInsForThePanel()) << GetLastError();
    ASSERT_NO_FATAL_FAILURE(StartTray(kSlowerTray));
    Started panel;
    const HWND window = StartPanelWindow(&panel);
    ASSERT_NE(window, nullptr);
    const HWND tab = GetDlgItem(window, IDC_MAIN_PAGE_TAB);
    ASSERT_EQ(AnswerWithin(tab, TCM_GETCURSEL), 0);
    ASSERT_TRUE(ShowsPage(window, IDC_COLOR_DISPLAY_LIST));

    Press(window, IDC_MAIN_APPLY);
    Sleep(1000);
    ASSERT_EQ(LogCount("zivezavo.exe start"), 0) << "the commit still runs";
    // Wine's tab moves its selection even when the change is refused; Windows' keeps it.
    AnswerWithin(tab, TCM_SETCURFOCUS, 1, 0);
    EXPECT_TRUE(ShowsPage(window, IDC_COLOR_DISPLAY_LIST));
    EXPECT_FALSE(ShowsPage(window, IDC_HOTKEY_PROFILE_WARNING_CHECK));

    ASSERT_TRUE(WaitForCommitEnd(window));
    EXPECT_EQ(AnswerWithin(tab, TCM_GETCURSEL), 0) << "after the commit";
    EXPECT_TRUE(ShowsPage(window, IDC_COLOR_DISPLAY_LIST));
    EXPECT_FALSE(ShowsPage(window, IDC_HOTKEY_PROFILE_WARNING_CHECK));

    // A notification that the tab sends while it handles another program's sent message counts as
    // sent from another thread and is ignored in any case; a key press reaches it as the user's.
    PostMessageW(tab, WM_KEYDOWN, VK_RIGHT, 1);
    PostMessageW(tab, WM_KEYUP, VK_RIGHT, 0xC0000001);
    bool switched = false;
    for (int waited = 0; waited < 50 && !switched; ++waited, Sleep(100))
        switched = ShowsPage(window, IDC_HOTKEY_PROFILE_WARNING_CHECK);
    EXPECT_TRUE(switched) << "with no commit running the tab switches";
    EXPECT_EQ(AnswerWithin(tab, TCM_GETCURSEL), 1);
    Close(window, &panel);
}

}  // namespace
