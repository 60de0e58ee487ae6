// The signed exe (its path is the first argument) as Windows meets it: it starts and shows its
// window, and Windows' trust check finds an intact Authenticode signature in it.
#include <windows.h>

#include <softpub.h>
#include <wintrust.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/panel_process.h"

namespace {

std::wstring g_exe;

TEST(SignedExe, StartsAndShowsItsWindow) {
    Started panel;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + g_exe + L"\"";
    panel.ok = CreateProcessW(g_exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &panel.process) != 0;
    ASSERT_TRUE(panel.ok) << GetLastError();
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr) << "the signed panel showed no window";
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    EXPECT_EQ(WaitForExit(panel.process, 10000), 0u);
    Release(panel);
}

// The test's certificate comes from a CA that no one trusts: Windows answers CERT_E_UNTRUSTEDROOT,
// Wine 8 does not check the root and answers 0. Either way the check must not say that there is no
// signature (as for the unsigned exe) or that the exe's digest does not match it (as for a signed
// exe with one byte changed).
TEST(SignedExe, TrustCheckFindsAnIntactSignature) {
    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof file;
    file.pcwszFilePath = g_exe.c_str();
    WINTRUST_DATA data{};
    data.cbStruct = sizeof data;
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &file;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG result = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    std::printf("WinVerifyTrust: 0x%08lx\n", static_cast<unsigned long>(result));
    EXPECT_NE(result, static_cast<LONG>(TRUST_E_NOSIGNATURE));
    EXPECT_NE(result, static_cast<LONG>(TRUST_E_BAD_DIGEST));
    EXPECT_NE(result, static_cast<LONG>(TRUST_E_SUBJECT_FORM_UNKNOWN));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: signed_start_tests <signed quelvane.exe>\n");
        return 2;
    }
    g_exe = argv[1];
    return RUN_ALL_TESTS();
}
