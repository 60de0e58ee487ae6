// The visit-site button's choice of opener: the desktop's shell for an elevated panel, the
// panel's own ShellExecute when it is not elevated or the desktop has no shell, nothing once the
// shell's bound has passed; the visit's own thread; and the real pieces of the choice as Wine
// answers them.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <string>

#include "app/desktop_shell_open.h"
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
    int reachCalls, askCalls, releaseCalls, directCalls;
    std::wstring askedAddress, directAddress;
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
    [] { return g_calls.nowMs; },
};

struct ChoiceCase {
    bool elevated;
    bool shellReached;
    bool late;  // the chain came back only once the bound had passed
    int reachCalls, askCalls, releaseCalls, directCalls;
};

// Not elevated: the panel's own ShellExecute, whatever the clock. Elevated: the shell when
// reached in time, the panel's own when the desktop has no shell; a late chain opens nothing, and
// a shell it reached is released unasked.
const ChoiceCase kChoiceCases[] = {
    {false, true, false, 0, 0, 0, 1}, {false, false, true, 0, 0, 0, 1}, {true, true, false, 1, 1, 1, 0},
    {true, false, false, 1, 0, 0, 1}, {true, true, true, 1, 0, 1, 0},   {true, false, true, 1, 0, 0, 0},
};

void ExpectCalls(const ChoiceCase& c) {
    EXPECT_EQ(g_calls.reachCalls, c.reachCalls);
    EXPECT_EQ(g_calls.askCalls, c.askCalls);
    EXPECT_EQ(g_calls.releaseCalls, c.releaseCalls);
    EXPECT_EQ(g_calls.directCalls, c.directCalls);
    EXPECT_EQ(g_calls.askedAddress, c.askCalls ? kAddress : L"");
    EXPECT_EQ(g_calls.directAddress, c.directCalls ? kAddress : L"");
}

testing::Message Describe(const ChoiceCase& c) {
    return testing::Message() << "elevated " << c.elevated << ", shell reached " << c.shellReached << ", late "
                              << c.late;
}

TEST(VisitSiteChoice, ElevatedGoesThroughTheDesktopShellFallsBackOnlyWithoutOneAndNeverLate) {
    constexpr ULONGLONG kDeadline = 100000;
    for (const ChoiceCase& c : kChoiceCases) {
        SCOPED_TRACE(Describe(c));
        StartCase(c.elevated, c.shellReached, c.late ? kDeadline : kDeadline - 1);
        OpenSiteAddress(kAddress, kDeadline, kRecordingOpeners);
        ExpectCalls(c);
    }
}

bool WaitForVisitToEnd() {
    for (int waited = 0; waited < 10000 && SiteVisitThreadExists(); waited += 10) Sleep(10);
    return !SiteVisitThreadExists();
}

// A visit runs on a thread of its own in a single-threaded apartment, with its own copy of the
// address, and the click returns while it runs; a click while that thread exists starts nothing,
// also once the visit is past its bound; the bound counts from the click.
TEST(VisitSiteThread, OneVisitAtATimeOffTheCallersThread) {
    const HANDLE gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE entered = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ASSERT_TRUE(gate && entered);
    for (const ChoiceCase& c : kChoiceCases) {
        SCOPED_TRACE(Describe(c));
        StartCase(c.elevated, c.shellReached, 1000, gate, entered);
        wchar_t address[64];
        lstrcpyW(address, kAddress);
        ASSERT_TRUE(StartSiteVisit(address, kRecordingOpeners));
        lstrcpyW(address, L"https://changed.example/");
        ASSERT_EQ(WaitForSingleObject(entered, 10000), WAIT_OBJECT_0) << "the visit's thread never ran";
        EXPECT_FALSE(StartSiteVisit(address, kRecordingOpeners)) << "a second visit started beside the first";
        if (c.late) {
            g_calls.nowMs += kDesktopShellBoundMs;
            EXPECT_FALSE(StartSiteVisit(address, kRecordingOpeners)) << "a visit started beside a given-up one";
        }
        EXPECT_TRUE(SiteVisitThreadExists());
        SetEvent(gate);
        ASSERT_TRUE(WaitForVisitToEnd());
        ResetEvent(gate);
        ExpectCalls(c);
        EXPECT_NE(g_calls.openerThread, GetCurrentThreadId());
        EXPECT_TRUE(g_calls.singleThreadedApartment);
    }
    CloseHandle(gate);
    CloseHandle(entered);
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
