// A program of the test prefix that crashes ends at once with its exception's code, as it does on
// Windows without a debugger: no debugger holds it, so a test that crashes the panel sees the
// crash, not a time-out.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/panel_process.h"

namespace {
TEST(Crash, EndsTheProcessAtOnceWithTheFaultsCode) {
    Started crashing;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + BuiltProgramPath(L"crashing_program.exe") + L"\"";
    crashing.ok = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &crashing.process) != 0;
    ASSERT_TRUE(crashing.ok);
    // Ends within a second here; a debugger attached holds it for minutes.
    EXPECT_EQ(WaitForExit(crashing.process, 10000), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION))
        << "the crashed program was still running after 10 s, or ended with another code";
    Release(crashing);
}
}  // namespace
