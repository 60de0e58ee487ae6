// The visit-site button's choice of opener: the desktop's shell for an elevated panel, the
// panel's own ShellExecute when it is not elevated or no desktop shell takes the address; and
// the two real pieces of the choice as Wine answers them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/desktop_shell_open.h"
#include "app/process_elevation.h"
#include "app/visit_site.h"

namespace {

struct OpenerCalls {
    bool elevated;
    bool shellTakesIt;
    int shellCalls;
    int directCalls;
    std::wstring shellAddress;
    std::wstring directAddress;
};

OpenerCalls g_calls;

const SiteOpeners kRecordingOpeners = {
    [] { return g_calls.elevated; },
    [](const wchar_t* address) {
        ++g_calls.shellCalls;
        g_calls.shellAddress = address;
        return g_calls.shellTakesIt;
    },
    [](const wchar_t* address) {
        ++g_calls.directCalls;
        g_calls.directAddress = address;
    },
};

TEST(VisitSiteChoice, ElevatedGoesThroughTheDesktopShellAndFallsBackOnlyWhenItDoesNotAnswer) {
    const wchar_t* const address = L"https://quelvane.example/";
    const struct {
        bool elevated;
        bool shellTakesIt;
        int shellCalls;
        int directCalls;
    } cases[] = {
        {true, true, 1, 0},
        {true, false, 1, 1},
        {false, true, 0, 1},
        {false, false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "elevated " << c.elevated << ", desktop shell takes it " << c.shellTakesIt);
        g_calls = {c.elevated, c.shellTakesIt, 0, 0, {}, {}};
        OpenSiteAddress(address, kRecordingOpeners);
        EXPECT_EQ(g_calls.shellCalls, c.shellCalls);
        EXPECT_EQ(g_calls.directCalls, c.directCalls);
        EXPECT_EQ(g_calls.shellAddress, c.shellCalls ? address : L"");
        EXPECT_EQ(g_calls.directAddress, c.directCalls ? address : L"");
    }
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
DWORD WINAPI OpenWithoutCom(void* opened) {
    *static_cast<bool*>(opened) = OpenThroughDesktopShell(L"https://quelvane.example/");
    return 0;
}

TEST(VisitSiteChoice, WithoutComOnTheThreadNoDesktopShellAnswers) {
    bool opened = true;
    const HANDLE thread = CreateThread(nullptr, 0, OpenWithoutCom, &opened, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_FALSE(opened);
}

}  // namespace
