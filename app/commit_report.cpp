// The report is one modal message box: the commit has done all its steps when it appears, and OK
// closes the window only after the user has read it.
#include "app/commit_report.h"

#include <string>

#include "app/core/commit_report_text.h"
#include "settings/ui_state.h"

namespace {

void ShowMessageBox(HWND owner, const wchar_t* text) {
    wchar_t caption[128] = {};
    GetWindowTextW(owner, caption, static_cast<int>(sizeof caption / sizeof caption[0]));
    // The commit has disabled the window. The box disables an enabled owner itself and enables it
    // again before it goes, so that the owner, not another program, is activated then.
    EnableWindow(owner, TRUE);
    MessageBoxW(owner, text, caption, MB_OK | MB_ICONWARNING);
}

ReportShower g_shower = ShowMessageBox;

// Windows' own text for error in the panel's language, or in the neutral language (Windows'
// choice for the user) where that language's messages are not installed; without its line break.
std::wstring SystemErrorText(uint32_t error, bool japanese) {
    const int panelLanguage = japanese ? MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN)
                                       : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    const DWORD languages[] = {static_cast<DWORD>(panelLanguage), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)};
    for (const DWORD language : languages) {
        wchar_t text[512];
        DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, language,
                                      text, static_cast<DWORD>(sizeof text / sizeof text[0]), nullptr);
        while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ')) --length;
        if (length > 0) return std::wstring(text, length);
    }
    return L"";
}

}  // namespace

void ReportCommit(HWND owner, const StoreFailuresRecord& failures, ModeAnswer mode) {
    SystemErrorTexts errorTexts;
    for (int hive = 0; hive < kStoreHiveCount; ++hive)
        if (failures.failed[hive][static_cast<int>(StoreFailureCause::Other)])
            errorTexts[hive] = SystemErrorText(failures.otherError[hive], UiState.japaneseUi);
    const std::wstring text = CommitReportText(failures, mode, UiState.japaneseUi, errorTexts);
    if (!text.empty()) g_shower(owner, text.c_str());
}

void SetReportShower(ReportShower shower) { g_shower = shower ? shower : ShowMessageBox; }
