// What reaches the panel while a commit waits for a slow tray program: a thread timer set before
// Apply runs inside the commit's wait (the wait takes the thread's messages) and plays another
// program or the system there. The window is disabled meanwhile, a logoff is refused with the block reason in the panel's language,
// a scale change is done once the commit has returned, and a tab switch changes no page and no
// mark.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>

#include "app/commit_guard.h"
#include "app/core/label_catalogue.h"
#include "colour/core/store_coverage.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_harness.h"
#include "tests/support/standins.h"
#include "tests/support/store_seed.h"

namespace {

constexpr UINT kGetDpiScaledSize = 0x02E4;

// What the timer's action saw, inside the commit or not.
struct Probe {
    void (*action)();
    bool ran;
    bool duringCommit;
    int restartsBefore;   // persistence restarts logged before Apply
    bool beforeRestarts;  // no more when the action ran: the commit waited for the tray
};
Probe g_probe{};

void CALLBACK RunProbe(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    g_probe.ran = true;
    g_probe.duringCommit = UiState.commit.running;
    g_probe.beforeRestarts = LogCount("zivezavo.exe start") == g_probe.restartsBefore;
    g_probe.action();
}

class CommitGuardTest : public testing::Test {
protected:
    void SetUp() override {
        BeginStandIns();
        ASSERT_TRUE(StartStandIn(L"dadizoda.exe", L"QUELVANE_STANDIN_TRAY_DELAY_MS=1000"));
        ASSERT_TRUE(WaitForLogLine("dadizoda.exe start", 5000));
    }
    void TearDown() override {
        DestroyPanelForTest();
        EndStandIns();
    }
    // Apply, with action run 300 ms into it, in the wait for the tray's answer.
    static void ApplyWith(void (*action)()) {
        g_probe = Probe{action, false, false, LogCount("zivezavo.exe start"), false};
        SetTimer(nullptr, 0, 300, RunProbe);
        SendMessageW(UiState.mainDialog, WM_COMMAND, MAKEWPARAM(IDC_MAIN_APPLY, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(UiState.mainDialog, IDC_MAIN_APPLY)));
        PumpMessages(50);
        ASSERT_TRUE(g_probe.ran);
        ASSERT_TRUE(g_probe.duringCommit) << "the commit's waits took no timer message";
        ASSERT_TRUE(g_probe.beforeRestarts) << "the wait for the tray's answer took no timer message";
    }
};

LRESULT QueryEndSession(LPARAM reason) {
    SetWindowLongPtrW(UiState.mainDialog, DWLP_MSGRESULT, 12345);
    return SendMessageW(UiState.mainDialog, WM_QUERYENDSESSION, 0, reason);
}

struct LogoffSeen {
    LRESULT logoff;
    LRESULT installer;
    const wchar_t* reason;
};
LogoffSeen g_logoff;

TEST_F(CommitGuardTest, ALogoffIsRefusedWithTheReasonInThePanelsLanguageWhileACommitRuns) {
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
        UiState.japaneseUi = japanese;
        EXPECT_EQ(QueryEndSession(0), TRUE) << "before the commit";
        EXPECT_EQ(CommitBlockReason(), nullptr);
        g_logoff = LogoffSeen{-1, -1, nullptr};
        ApplyWith([] {
            g_logoff = LogoffSeen{QueryEndSession(0), QueryEndSession(ENDSESSION_CLOSEAPP), CommitBlockReason()};
        });
        EXPECT_EQ(g_logoff.logoff, FALSE);
        EXPECT_EQ(g_logoff.installer, FALSE);
        ASSERT_NE(g_logoff.reason, nullptr);
        EXPECT_STREQ(g_logoff.reason, japanese ? kCommitBlockReason.japanese : kCommitBlockReason.english);
        EXPECT_EQ(QueryEndSession(0), TRUE) << "once the commit has returned";
        EXPECT_EQ(CommitBlockReason(), nullptr);
        EXPECT_TRUE(IsWindow(UiState.mainDialog));
        DestroyPanelForTest();
    }
}

bool g_enabledDuring;

TEST_F(CommitGuardTest, TheWindowIsDisabledWhileACommitRuns) {
    ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
    ASSERT_TRUE(IsWindowEnabled(UiState.mainDialog));
    g_enabledDuring = true;
    ApplyWith([] { g_enabledDuring = IsWindowEnabled(UiState.mainDialog) != FALSE; });
    EXPECT_FALSE(g_enabledDuring);
    EXPECT_TRUE(IsWindowEnabled(UiState.mainDialog));
}

// A tab's refusal of a page change, as another thread would send it: the guard answers TRUE to
// the tab's own, from its header.
DWORD WINAPI SendPageChangingFromAnotherThread(void*) {
    NMHDR header{UiState.pageTab, IDC_MAIN_PAGE_TAB, static_cast<UINT>(TCN_SELCHANGING)};
    return static_cast<DWORD>(SendMessageW(UiState.mainDialog, WM_NOTIFY, IDC_MAIN_PAGE_TAB, reinterpret_cast<LPARAM>(&header)));
}

DWORD g_pageChangingAnswer;

// A notification from another thread may carry a pointer from anywhere: during a commit too it is
// refused before anything, the guard included, reads its header.
TEST_F(CommitGuardTest, ANotifySentFromAnotherThreadDuringACommitIsNotRead) {
    ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
    g_pageChangingAnswer = 12345;
    ApplyWith([] {
        const HANDLE thread = CreateThread(nullptr, 0, SendPageChangingFromAnotherThread, nullptr, 0, nullptr);
        if (!thread) return;
        while (MsgWaitForMultipleObjects(1, &thread, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) PumpMessages(0);
        GetExitCodeThread(thread, &g_pageChangingAnswer);
        CloseHandle(thread);
    });
    EXPECT_EQ(g_pageChangingAnswer, 0u) << "the header was read";
}

struct ScaleSeen {
    RECT suggested;
    UINT dpiRightAfter;
};
ScaleSeen g_scale;

TEST_F(CommitGuardTest, AScaleChangeDuringACommitIsDoneOnceItHasReturned) {
    ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
    ASSERT_EQ(UiState.windowDpi, 96u);
    ApplyWith([] {
        const HWND main = UiState.mainDialog;
        RECT frame;
        GetWindowRect(main, &frame);
        SIZE size{frame.right - frame.left, frame.bottom - frame.top};
        SendMessageW(main, kGetDpiScaledSize, 144, reinterpret_cast<LPARAM>(&size));
        g_scale.suggested = RECT{frame.left, frame.top, frame.left + size.cx, frame.top + size.cy};
        SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&g_scale.suggested));
        g_scale.dpiRightAfter = UiState.windowDpi;
    });
    EXPECT_EQ(g_scale.dpiRightAfter, 96u) << "held while the commit ran";
    EXPECT_EQ(UiState.windowDpi, 144u) << "done after it";
    EXPECT_NE(UiState.dialogFont, nullptr);
    RECT now;
    GetWindowRect(UiState.mainDialog, &now);
    EXPECT_EQ(now.right - now.left, g_scale.suggested.right - g_scale.suggested.left);
    EXPECT_EQ(now.bottom - now.top, g_scale.suggested.bottom - g_scale.suggested.top);
    EXPECT_GT(now.right - now.left, 0);
}

bool g_openRightAfterDestroy;

// Another program's WM_DESTROY (it destroys nothing): run during the commit, the window's
// clean-up would free its font and picture and post the quit in the middle of it. It closes the
// panel once the commit has returned, as a close does.
TEST_F(CommitGuardTest, AWmDestroyDuringACommitClosesThePanelOnceItHasReturned) {
    ASSERT_TRUE(OpenPanelOnStore(SeedDemoStore));
    const HWND main = UiState.mainDialog;
    g_openRightAfterDestroy = false;
    ApplyWith([] {
        SendMessageW(UiState.mainDialog, WM_DESTROY, 0, 0);
        g_openRightAfterDestroy = UiState.mainDialog != nullptr;
    });
    EXPECT_TRUE(g_openRightAfterDestroy) << "cleaned up while the commit ran";
    EXPECT_FALSE(IsWindow(main)) << "not closed after the commit";
    EXPECT_EQ(UiState.mainDialog, nullptr);
}

// Display 2's record is unreadable, its ramp whole: a rebuild would mark its ramp unwritable and
// recompute it from a record of zeros. (After the commit every paint notification rebuilds it, as
// at any time the list shows display 2: the commit's own time is what is checked.)
void SeedUnreadableSecondRecord() {
    SeedDemoStore();
    SeedValue(StoreValue::ColorExDisplay1, REG_BINARY, Pattern(20, 1));
}

struct PageSeen {
    bool colourShown;
    bool hotKeyShown;
    bool rampWritable;
    GammaRamp ramp;
};
PageSeen g_page;

TEST_F(CommitGuardTest, ATabSwitchDuringACommitChangesNoPageAndNoMark) {
    ASSERT_TRUE(OpenPanelOnStore(SeedUnreadableSecondRecord));
    ASSERT_FALSE(StoreCoverage.colorExWritable[1]);
    ASSERT_TRUE(StoreCoverage.gammaWritable[1]);
    const GammaRamp ramp = DriverSettings.gamma[1];
    ApplyWith([] {
        // Another program selects display 2 without telling the page, then switches the tab.
        SendMessageW(PageItem(kColorPage, IDC_COLOR_DISPLAY_LIST), CB_SETCURSEL, 1, 0);
        SendMessageW(UiState.pageTab, TCM_SETCURFOCUS, 1, 0);
        g_page = PageSeen{HasVisibleStyle(UiState.pages[kColorPage]), HasVisibleStyle(UiState.pages[kHotKeyPage]),
                          StoreCoverage.gammaWritable[1], DriverSettings.gamma[1]};
    });
    EXPECT_TRUE(g_page.colourShown) << "during the commit";
    EXPECT_FALSE(g_page.hotKeyShown) << "during the commit";
    EXPECT_TRUE(HasVisibleStyle(UiState.pages[kColorPage])) << "after it";
    EXPECT_FALSE(HasVisibleStyle(UiState.pages[kHotKeyPage])) << "after it";
    EXPECT_EQ(SendMessageW(UiState.pageTab, TCM_GETCURSEL, 0, 0), 0) << "the tab shows the page shown";
    EXPECT_TRUE(g_page.rampWritable) << "no mark";
    EXPECT_EQ(std::memcmp(&g_page.ramp, &ramp, sizeof ramp), 0) << "the ramp as loaded";

    SendMessageW(UiState.pageTab, TCM_SETCURFOCUS, 1, 0);
    EXPECT_TRUE(HasVisibleStyle(UiState.pages[kHotKeyPage])) << "with no commit running the tab switches";
}

}  // namespace
