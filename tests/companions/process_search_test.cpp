// The process search and the companion restarts against running stand-ins, through both ways
// of listing processes.
#include <windows.h>

#include <gtest/gtest.h>

#include "companions/process_entry_points.h"
#include "companions/process_search.h"
#include "tests/support/panel_harness.h"
#include "tests/support/standins.h"

namespace {

class ProcessSearchTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        BeginStandIns();
        saved_ = ProcessEntryPoints;
        if (!GetParam()) {  // the PSAPI walk: as on a system without Toolhelp
            ProcessEntryPoints.createToolhelp32Snapshot = nullptr;
            ASSERT_NE(ProcessEntryPoints.enumProcesses, nullptr);
        }
    }
    void TearDown() override {
        ProcessEntryPoints = saved_;
        EndStandIns();
    }
    ProcessEntryPointsRecord saved_{};
};

int Count(const char* name) { return CountProcesses(name); }

TEST_P(ProcessSearchTest, EveryProcessContainingTheNameIsTerminatedInAnyCase) {
    ASSERT_TRUE(StartStandInCopy(L"zevad.exe", L"ZEVAD.EXE"));
    ASSERT_TRUE(StartStandInCopy(L"zevad.exe", L"oldzevad.exe"));
    ASSERT_TRUE(StartStandIn(L"zevad.exe"));
    ASSERT_TRUE(StartStandIn(L"zivezavo.exe"));
    ASSERT_TRUE(WaitForLogLine("zevad.exe start", 5000, 3));
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
    // The sum is 3 only if whole names are compared without case: 2 for ZEVAD.EXE and zevad.exe, 1
    // for oldzevad.exe.
    ASSERT_EQ(Count("ZEVAD.EXE") + Count("oldzevad.exe"), 3);
    // Three processes match but the result is 1, so it tells whether a match was found, not how
    // many.
    EXPECT_EQ(FindProcessByName("zevad.exe", true), 1);
    // Termination completes asynchronously, so the ended processes get time to leave the process
    // list before they are counted.
    PumpMessages(300);
    EXPECT_EQ(Count("ZEVAD.EXE"), 0);
    EXPECT_EQ(Count("oldzevad.exe"), 0);
    EXPECT_EQ(Count("zivezavo.exe"), 1) << "a name that does not contain the text";
    EXPECT_EQ(FindProcessByName("zevad.exe", false), 0);
}

TEST_P(ProcessSearchTest, ASearchWithoutTerminateLeavesTheProcessRunning) {
    ASSERT_TRUE(StartStandIn(L"zivezavo.exe"));
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
    EXPECT_EQ(FindProcessByName("ZIVEZAVO", false), 1);
    EXPECT_EQ(Count("zivezavo.exe"), 1);
}

TEST_P(ProcessSearchTest, TheOwnProcessIsNeverTreated) {
    EXPECT_EQ(FindProcessByName("companions_tests.exe", true), 0);
    // Every name contains the empty text, so treating it as a match would terminate every process
    // within reach.
    EXPECT_EQ(FindProcessByName("", true), 0);
}

TEST_P(ProcessSearchTest, RestartEndsTheRunningInstanceAndStartsANewOne) {
    ASSERT_TRUE(StartStandIn(L"zevad.exe"));
    ASSERT_TRUE(WaitForLogLine("zevad.exe start", 5000));
    RestartHotKeyProcess();
    // The first instance has already logged one line, so only a second line proves the new start.
    EXPECT_TRUE(WaitForLogLine("zevad.exe start", 5000, 2));
    EXPECT_EQ(Count("zevad.exe"), 1);
}

INSTANTIATE_TEST_SUITE_P(Walks, ProcessSearchTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Toolhelp" : "Psapi"; });

TEST(ProcessSearchWithoutEntryPoints, FindsNothingButTheRestartsStillStart) {
    BeginStandIns();
    const ProcessEntryPointsRecord saved = ProcessEntryPoints;
    ASSERT_TRUE(StartStandIn(L"zivezavo.exe"));
    ASSERT_TRUE(WaitForLogLine("zivezavo.exe start", 5000));
    ProcessEntryPoints = ProcessEntryPointsRecord{};
    EXPECT_EQ(FindProcessByName("zivezavo.exe", true), 0);
    RestartPersistenceProcess();
    EXPECT_TRUE(WaitForLogLine("zivezavo.exe start", 5000, 2));
    ProcessEntryPoints = saved;
    // With nothing listed, the restart could not end the first instance, so the new one runs
    // beside it.
    EXPECT_EQ(CountProcesses("zivezavo.exe"), 2);
    EndStandIns();
}

}  // namespace
