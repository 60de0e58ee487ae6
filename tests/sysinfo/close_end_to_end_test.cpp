// The built panel closed while its system information read hangs inside WMI: Wine's locator is
// replaced, for the panel's process only, by one whose ConnectServer never returns.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "resources/core/resource.h"
#include "tests/support/panel_process.h"

namespace {

// The test's environment loads the native wbemprox.dll (WINEDLLOVERRIDES wbemprox=n), so Wine
// takes the file in the system's wbem folder, where the stand-in is put for the test. Programs
// started without the override keep Wine's built-in locator whatever the file holds.
std::wstring SystemLocatorPath() {
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    return std::wstring(system) + L"\\wbem\\wbemprox.dll";
}

// Puts a new file at target with source's content. Deleting first matters: the prefix's system
// files are hard links shared with other prefixes, and a copy over one writes through into all.
bool ReplaceWithNewFile(const std::wstring& source, const std::wstring& target) {
    return DeleteFileW(target.c_str()) && CopyFileW(source.c_str(), target.c_str(), TRUE);
}

DWORD LinkCount(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION information{};
    const BOOL ok = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    return ok ? information.nNumberOfLinks : 0;
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring program(path, length);
    return program.substr(0, program.find_last_of(L"\\/") + 1);
}

double NowMs() {
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

bool Answers(HWND window, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

class HangingWmiClose : public testing::Test {
protected:
    void SetUp() override {
        backup_ = ProgramFolder() + L"wbemprox-saved.dll";
        ASSERT_TRUE(CopyFileW(SystemLocatorPath().c_str(), backup_.c_str(), FALSE));
        ASSERT_TRUE(ReplaceWithNewFile(ProgramFolder() + L"blocking_wmi_locator.dll", SystemLocatorPath()));
        EXPECT_EQ(LinkCount(SystemLocatorPath()), 1u) << "the stand-in went into a file shared with other prefixes";
        blocked_ = CreateEventW(nullptr, TRUE, FALSE, L"QuelvaneBlockedWmi");
        ASSERT_NE(blocked_, nullptr);
    }
    void TearDown() override {
        EXPECT_TRUE(ReplaceWithNewFile(backup_, SystemLocatorPath()));
        DeleteFileW(backup_.c_str());
        CloseHandle(blocked_);
    }

    // Starts the panel, shows the system information page if asked (the arrow keys on the tab
    // control, as from the keyboard), closes it, and gives the milliseconds from WM_CLOSE to the
    // process's end with its exit code.
    double StartAndClose(bool showSystemInfo, DWORD* exitCode) {
        Started panel = StartPanel(SW_SHOWNORMAL);
        EXPECT_TRUE(panel.ok);
        const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
        EXPECT_NE(window, nullptr);
        if (showSystemInfo) {
            const HWND tab = GetDlgItem(window, IDC_MAIN_PAGE_TAB);
            PostMessageW(tab, WM_KEYDOWN, VK_RIGHT, 0);
            PostMessageW(tab, WM_KEYDOWN, VK_RIGHT, 0);
            EXPECT_EQ(WaitForSingleObject(blocked_, 20000), WAIT_OBJECT_0) << "the read never reached the locator";
            EXPECT_TRUE(Answers(window, 1000)) << "the window hangs with the read";
        }
        const double start = NowMs();
        PostMessageW(window, WM_CLOSE, 0, 0);
        *exitCode = WaitForExit(panel.process, 20000);
        const double closing = NowMs() - start;
        Release(panel);
        return closing;
    }

    std::wstring backup_;
    HANDLE blocked_ = nullptr;
};

TEST_F(HangingWmiClose, EndsTheProcessWithZeroAsAPlainCloseDoes) {
    DWORD plainCode = 99;
    const double plain = StartAndClose(false, &plainCode);
    DWORD hangingCode = 99;
    const double hanging = StartAndClose(true, &hangingCode);
    EXPECT_EQ(plainCode, 0u);
    EXPECT_EQ(hangingCode, 0u) << "the panel did not end, or not with 0";
    // Wine's own teardown of a window takes up to some 2 s; the bound only says "not held".
    EXPECT_LT(hanging, plain + 5000.0);
    std::printf("close to exit: %.0f ms plain, %.0f ms with the read hanging in ConnectServer\n", plain, hanging);
}

}  // namespace
