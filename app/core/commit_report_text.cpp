// The texts are data: which values, why, and what became of the screen mode, in both languages.
// The causes are said as what the user can do about them.
#include "app/core/commit_report_text.h"

#include <cwchar>

namespace {

struct ReportText {
    const wchar_t* japanese;
    const wchar_t* english;
};

const wchar_t* InLanguage(const ReportText& text, bool japanese) { return japanese ? text.japanese : text.english; }

// The driver's own values first: they are what a standard user loses.
const StoreHive kHiveOrder[kStoreHiveCount] = {StoreHive::LocalMachine, StoreHive::CurrentUser};

// By StoreHive.
const ReportText kNotStored[kStoreHiveCount] = {
    {L"ご自分のオプション（トレイ アイコン、バルーン通知、プロファイルの警告、ホットキー、3D 設定）の一部または全部が保存されませんでした。",
     L"Some or all of your own options (tray icon, balloon notifications, profile warning, hotkeys and 3D settings) "
     L"were not stored."},
    {L"ドライバーの表示設定（色、ガンマ、電源、回転、伸縮、ディスプレイモード）は保存されませんでした。",
     L"The driver's display values (color, gamma, power, rotation, stretch and display mode) were not stored."},
};

// By StoreFailureCause; the last one names the error Windows gave.
const ReportText kCauses[kStoreFailureCauseCount] = {
    {L"変更には管理者権限が必要です。管理者としてこのパネルを起動してください。",
     L"Changing them needs administrator rights: start this panel as an administrator."},
    {L"ドライバーのこの部分がインストールされていません。",
     L"That part of the driver is not installed."},
    {L"Windows がエラー %u を返しました。", L"Windows answered with error %u."},
};

// By ModeAnswer; Unreported says nothing.
const ReportText kModeAnswers[kModeAnswerCount] = {
    {nullptr, nullptr},
    {L"新しい画面モードは Windows の再起動後に有効になります。",
     L"The new screen mode takes effect only after Windows restarts."},
    {L"画面モードは変更されませんでした。ディスプレイがこのモードに対応していません。",
     L"The screen mode was not changed: the display does not offer this mode."},
    {L"画面モードは変更されませんでした。ディスプレイ ドライバーがこのモードを設定できませんでした。",
     L"The screen mode was not changed: the display driver could not set this mode."},
    {L"画面モードを、次回以降も使うモードとして保存できませんでした。",
     L"The screen mode could not be stored as the display's lasting mode."},
    {L"画面モードは変更されませんでした。Windows が要求を受け付けませんでした。",
     L"The screen mode was not changed: Windows refused the request."},
};

const wchar_t* SentenceGap(bool japanese) { return japanese ? L"" : L" "; }

void AddParagraph(std::wstring& report, const std::wstring& paragraph) {
    if (!report.empty()) report += L"\n\n";
    report += paragraph;
}

std::wstring CauseText(StoreFailureCause cause, uint32_t error, bool japanese) {
    const wchar_t* text = InLanguage(kCauses[static_cast<int>(cause)], japanese);
    if (cause != StoreFailureCause::Other) return text;
    wchar_t named[160];
    std::swprintf(named, sizeof named / sizeof named[0], text, static_cast<unsigned>(error));
    return named;
}

}  // namespace

std::wstring CommitReportText(const StoreFailuresRecord& failures, ModeAnswer mode, bool japanese) {
    std::wstring report;
    for (const StoreHive hive : kHiveOrder) {
        std::wstring paragraph;
        for (int c = 0; c < kStoreFailureCauseCount; ++c) {
            const auto cause = static_cast<StoreFailureCause>(c);
            if (!StoreFailed(failures, hive, cause)) continue;
            paragraph += SentenceGap(japanese);
            paragraph += CauseText(cause, failures.otherError[static_cast<int>(hive)], japanese);
        }
        if (!paragraph.empty()) AddParagraph(report, InLanguage(kNotStored[static_cast<int>(hive)], japanese) + paragraph);
    }
    if (const wchar_t* modeText = InLanguage(kModeAnswers[static_cast<int>(mode)], japanese)) AddParagraph(report, modeText);
    return report;
}
