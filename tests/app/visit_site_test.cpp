// The visit-site button's choice of opener: the desktop's shell for an elevated panel, the
// address shown (in the panel's language at the click) when it is elevated and the desktop has no
// shell, the panel's own ShellExecute when it is not elevated, nothing once the shell's bound has
// passed; the visit's own thread; and the real pieces of the choice as Wine
// answers them.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <string>

#include "settings/desktop_shell_open.h"
#include "app/process_elevation.h"
#include "app/visit_site.h"

namespace {

const wchar_t* const kAddress = L"https://quelvane.example/";

// What the openers were asked, and on which thread; the test's clock.
struct OpenerCalls {
    bool elevated;
    bool shellReached;
    ULONGLONG nowMs;
    HANDLE gate;  // when set, the first call waits for it (a visit held on its thread)
    HANDLE entered;
    int reachCalls, askCalls, releaseCalls, directCalls, showCalls;
    std::wstring askedAddress, directAddress, shownAddress;
    bool shownInJapanese;
    DWORD openerThread;
    bool singleThreadedApartment;
};

OpenerCalls g_calls;

// A new case: nothing called yet.
void StartCase(bool elevated, bool shellReached, ULONGLONG nowMs, HANDLE gate = nullptr, HANDLE entered = nullptr) {
    g_calls = OpenerCalls{};
    g_calls.elevated = elevated;
    g_calls.shellReached = shellReached;
    g_calls.nowMs = nowMs;
    g_calls.gate = gate;
    g_calls.entered = entered;
}
int g_shellStandIn;
IShellDispatch2* const kShell = reinterpret_cast<IShellDispatch2*>(&g_shellStandIn);

const SiteOpeners kRecordingOpeners = {
    [] {
        g_calls.openerThread = GetCurrentThreadId();
        // S_FALSE: this thread already has a single-threaded apartment.
        const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        g_calls.singleThreadedApartment = apartment == S_FALSE;
        if (SUCCEEDED(apartment)) CoUninitialize();
        if (g_calls.gate) {
            SetEvent(g_calls.entered);
            WaitForSingleObject(g_calls.gate, 10000);
        }
        return g_calls.elevated;
    },
    [] {
        ++g_calls.reachCalls;
        return g_calls.shellReached ? kShell : nullptr;
    },
    [](IShellDispatch2* shell, const wchar_t* address) {
        if (shell == kShell) ++g_calls.askCalls;
        g_calls.askedAddress = address;
    },
    [](IShellDispatch2* shell) {
        if (shell == kShell) ++g_calls.releaseCalls;
    },
    [](const wchar_t* address) {
        ++g_calls.directCalls;
        g_calls.directAddress = address;
    },
    [](const wchar_t* address, bool japanese) {
        ++g_calls.showCalls;
        g_calls.shownAddress = address;
        g_calls.shownInJapanese = japanese;
    },
    [] { return g_calls.nowMs; },
};

struct ChoiceCase {
    bool elevated;
    bool shellReached;
    bool late;  // the chain came back only once the bound had passed
    int reachCalls, askCalls, releaseCalls, directCalls, showCalls;
};

// Not elevated: the panel's own ShellExecute, whatever the clock. Elevated: the shell when
// reached in time, the address shown when the desktop has no shell (never the panel's own
// ShellExecute, which would start the browser with the panel's rights); a late chain opens and
// shows nothing, and a shell it reached is released unasked.
const ChoiceCase kChoiceCases[] = {
    {false, true, false, 0, 0, 0, 1, 0}, {false, false, true, 0, 0, 0, 1, 0}, {true, true, false, 1, 1, 1, 0, 0},
    {true, false, false, 1, 0, 0, 0, 1}, {true, true, true, 1, 0, 1, 0, 0},   {true, false, true, 1, 0, 0, 0, 0},
};

void ExpectCalls(const ChoiceCase& c, bool japanese) {
    EXPECT_EQ(g_calls.reachCalls, c.reachCalls);
    EXPECT_EQ(g_calls.askCalls, c.askCalls);
    EXPECT_EQ(g_calls.releaseCalls, c.releaseCalls);
    EXPECT_EQ(g_calls.directCalls, c.directCalls);
    EXPECT_EQ(g_calls.showCalls, c.showCalls);
    EXPECT_EQ(g_calls.askedAddress, c.askCalls ? kAddress : L"");
    EXPECT_EQ(g_calls.directAddress, c.directCalls ? kAddress : L"");
    EXPECT_EQ(g_calls.shownAddress, c.showCalls ? kAddress : L"");
    if (c.showCalls) {
        EXPECT_EQ(g_calls.shownInJapanese, japanese);
    }
}

testing::Message Describe(const ChoiceCase& c) {
    return testing::Message() << "elevated " << c.elevated << ", shell reached " << c.shellReached << ", late "
                              << c.late;
}

TEST(VisitSiteChoice, ElevatedGoesThroughTheDesktopShellShowsTheAddressWithoutOneAndNeverLate) {
    constexpr ULONGLONG kDeadline = 100000;
    for (const bool japanese : {false, true})
        for (const ChoiceCase& c : kChoiceCases) {
            SCOPED_TRACE(Describe(c) << ", japanese " << japanese);
            StartCase(c.elevated, c.shellReached, c.late ? kDeadline : kDeadline - 1);
            OpenSiteAddress(kAddress, japanese, kDeadline, kRecordingOpeners);
            ExpectCalls(c, japanese);
        }
}

// A visit beside a held one: not elevated, so it opens directly, and records apart from it.
struct SecondVisit {
    LONG directCalls;
    std::wstring address;
};
SecondVisit g_second;

const SiteOpeners kSecondVisitOpeners = {
    [] { return false; },
    [] { return static_cast<IShellDispatch2*>(nullptr); },
    [](IShellDispatch2*, const wchar_t*) {},
    [](IShellDispatch2*) {},
    [](const wchar_t* address) {
        g_second.address = address;
        InterlockedIncrement(&g_second.directCalls);
    },
    [](const wchar_t*, bool) {},
    [] { return g_calls.nowMs; },
};

bool WaitForVisitToEnd() {
    for (int waited = 0; waited < 10000 && SiteVisitThreadExists(); waited += 10) Sleep(10);
    return !SiteVisitThreadExists();
}

// A visit runs on a thread of its own in a single-threaded apartment, with its own copy of the
// address, and the click returns while it runs; a click while that thread runs within its bound
// starts nothing; once the visit is past its bound, a click starts a new visit beside it; the
// bound counts from the click.
TEST(VisitSiteThread, OneVisitAtATimeOffTheCallersThread) {
    const HANDLE gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE entered = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ASSERT_TRUE(gate && entered);
    for (const ChoiceCase& c : kChoiceCases) {
        SCOPED_TRACE(Describe(c));
        StartCase(c.elevated, c.shellReached, 1000, gate, entered);
        g_second = SecondVisit{};
        wchar_t address[64];
        lstrcpyW(address, kAddress);
        ASSERT_TRUE(StartSiteVisit(address, true, kRecordingOpeners));
        lstrcpyW(address, L"https://changed.example/");
        ASSERT_EQ(WaitForSingleObject(entered, 10000), WAIT_OBJECT_0) << "the visit's thread never ran";
        EXPECT_FALSE(StartSiteVisit(address, true, kRecordingOpeners)) << "a second visit started beside the first";
        if (c.late) {
            g_calls.nowMs += kDesktopShellBoundMs;
            EXPECT_TRUE(StartSiteVisit(address, true, kSecondVisitOpeners)) << "a click past the bound started nothing";
        }
        EXPECT_TRUE(SiteVisitThreadExists());
        SetEvent(gate);
        ASSERT_TRUE(WaitForVisitToEnd());
        ResetEvent(gate);
        ExpectCalls(c, true);
        EXPECT_EQ(g_second.directCalls, c.late ? 1 : 0);
        EXPECT_EQ(g_second.address, c.late ? L"https://changed.example/" : L"");
        EXPECT_NE(g_calls.openerThread, GetCurrentThreadId());
        EXPECT_TRUE(g_calls.singleThreadedApartment);
    }
    CloseHandle(gate);
    CloseHandle(entered);
}

// Visits that wait until the test lets them go, each counted once it opens.
HANDLE g_heldGate;
LONG g_heldOpens;
ULONGLONG g_heldNowMs;

const SiteOpeners kHeldOpeners = {
    [] {
        WaitForSingleObject(g_heldGate, 10000);
        return false;
    },
    [] { return static_cast<IShellDispatch2*>(nullptr); },
    [](IShellDispatch2*, const wchar_t*) {},
    [](IShellDispatch2*) {},
    [](const wchar_t*) { InterlockedIncrement(&g_heldOpens); },
    [](const wchar_t*, bool) {},
    [] { return g_heldNowMs; },
};

// Clicks on a visit that never comes back: each one past the last visit's bound abandons it and
// starts another, until kAbandonedVisitCap abandoned ones still run; then a click starts nothing.
// Every visit started runs to its end. Returns how many started.
LONG AbandonUpToTheCap() {
    LONG started = StartSiteVisit(kAddress, false, kHeldOpeners) ? 1 : 0;
    EXPECT_EQ(started, 1);
    for (int abandoned = 1; abandoned <= kAbandonedVisitCap; ++abandoned) {
        EXPECT_FALSE(StartSiteVisit(kAddress, false, kHeldOpeners)) << "a click within the bound started a visit";
        g_heldNowMs += kDesktopShellBoundMs;
        const bool next = StartSiteVisit(kAddress, false, kHeldOpeners);
        EXPECT_TRUE(next) << "a click past the bound, with " << abandoned - 1 << " abandoned, started nothing";
        started += next ? 1 : 0;
    }
    g_heldNowMs += kDesktopShellBoundMs;
    EXPECT_FALSE(StartSiteVisit(kAddress, false, kHeldOpeners)) << "a visit started past the cap";
    return started;
}

TEST(VisitSiteThread, AClickPastTheBoundAbandonsTheStuckVisitUpToACap) {
    ASSERT_TRUE(WaitForVisitToEnd());
    g_heldGate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(g_heldGate, nullptr);
    g_heldOpens = 0;
    g_heldNowMs = 1000;
    // Twice: the slots of abandoned visits that have ended are free again.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        g_heldOpens = 0;
        const LONG started = AbandonUpToTheCap();
        EXPECT_EQ(started, kAbandonedVisitCap + 1);
        EXPECT_TRUE(SiteVisitThreadExists());
        SetEvent(g_heldGate);
        ASSERT_TRUE(WaitForVisitToEnd());
        EXPECT_EQ(g_heldOpens, started) << "an abandoned visit did not run to its end";
        ResetEvent(g_heldGate);
        g_heldNowMs += kDesktopShellBoundMs;
    }
    CloseHandle(g_heldGate);
}

TEST(VisitSiteChoice, WinesFullyElevatedTokenCountsAsElevated) {
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    TOKEN_ELEVATION_TYPE type{};
    DWORD size = 0;
    const BOOL asked = GetTokenInformation(token, TokenElevationType, &type, sizeof type, &size);
    CloseHandle(token);
    ASSERT_TRUE(asked);
    ASSERT_EQ(type, TokenElevationTypeFull) << "Wine runs every program with a full elevated token";
    EXPECT_TRUE(ProcessIsElevated());
}

// A thread that never initialised COM reaches no desktop shell: the button then falls back.
DWORD WINAPI ReachWithoutCom(void* reached) {
    *static_cast<bool*>(reached) = ReachDesktopShell() != nullptr;
    return 0;
}

TEST(VisitSiteChoice, WithoutComOnTheThreadNoDesktopShellAnswers) {
    bool reached = true;
    const HANDLE thread = CreateThread(nullptr, 0, ReachWithoutCom, &reached, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_FALSE(reached);
}

}  // namespace
