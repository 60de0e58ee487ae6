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
    MessageBoxW(owner, text, caption, MB_OK | MB_ICONWARNING);
}

ReportShower g_shower = ShowMessageBox;

}  // namespace

void ReportCommit(HWND owner, const StoreFailuresRecord& failures, ModeAnswer mode) {
    const std::wstring text = CommitReportText(failures, mode, UiState.japaneseUi);
    if (!text.empty()) g_shower(owner, text.c_str());
}

void SetReportShower(ReportShower shower) { g_shower = shower ? shower : ShowMessageBox; }
