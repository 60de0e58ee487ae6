// The built panel picks its label language from the user's locale at start: Japanese exactly for
// 1041. CTest runs this program once under a Japanese and once under an English locale; its
// argument ("ja" or "en") says which the run is meant to be.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "resources/core/resource.h"
#include "tests/support/panel_process.h"

namespace {

bool g_japaneseRun = false;

std::wstring ControlText(HWND dialog, int id) {
    wchar_t text[128] = {};
    SendDlgItemMessageW(dialog, id, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text));
    return text;
}

TEST(StartLanguage, LabelsFollowTheUsersLocale) {
    ASSERT_EQ(GetUserDefaultLCID() == 1041, g_japaneseRun) << "this run's locale is not the one asked for";
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ControlText(window, IDC_MAIN_APPLY), g_japaneseRun ? L"適用" : L"Apply");
    EXPECT_EQ(ControlText(window, IDC_MAIN_ROTATION_LABEL), g_japaneseRun ? L"回転" : L"Rotete");
    EXPECT_EQ(ControlText(window, IDC_MAIN_OK), L"OK");
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    EXPECT_EQ(WaitForExit(panel.process, 10000), 0u);
    Release(panel);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    g_japaneseRun = argc > 1 && std::strcmp(argv[1], "ja") == 0;
    return RUN_ALL_TESTS();
}
