// The process-listing entry points: which Windows versions get PSAPI, and where it is loaded from.
#include <windows.h>

#include <gtest/gtest.h>

#include "companions/process_entry_points.h"

namespace {

TEST(ProcessEntryPoints, PsapiOnlyWhenTheMajorVersionsLowFourBitsExceedFour) {
    const struct {
        DWORD version;
        bool expected;
    } cases[] = {
        {0x1DB1'0006, true},   // Windows 7: 6.1
        {0x4A64'000A, true},   // Windows 10 and 11: 10.0
        {0x0000'0005, true},   // Windows 2000 and XP
        {0x0000'0004, false},  // Windows NT 4
        {0x0000'0014, false},  // major 20: low four bits 4
        {0x0000'00F3, false},  // major 243: low four bits 3
    };
    for (const auto& c : cases) EXPECT_EQ(PsapiExpected(c.version), c.expected) << std::hex << c.version;
}

TEST(ProcessEntryPoints, ResolvedFromKernel32AndTheSystemDirectorysPsapi) {
    ResolveProcessEntryPoints();
    const ProcessEntryPointsRecord& entry = ProcessEntryPoints;
    EXPECT_EQ(entry.kernel32, GetModuleHandleW(L"kernel32.dll"));
    EXPECT_NE(entry.createToolhelp32Snapshot, nullptr);
    EXPECT_NE(entry.process32First, nullptr);
    EXPECT_NE(entry.process32Next, nullptr);
    // The narrow Toolhelp entry points, not the wide ones UNICODE would pick.
    EXPECT_EQ(reinterpret_cast<void*>(entry.process32First),
              reinterpret_cast<void*>(GetProcAddress(entry.kernel32, "Process32First")));
    ASSERT_NE(entry.psapi, nullptr);
    EXPECT_NE(entry.getModuleBaseNameW, nullptr);
    EXPECT_NE(entry.enumProcesses, nullptr);

    char loaded[MAX_PATH];
    char system[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(entry.psapi, loaded, MAX_PATH), 0u);
    const UINT length = GetSystemDirectoryA(system, MAX_PATH);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, loaded, length, system, length), CSTR_EQUAL) << loaded;
}

}  // namespace
