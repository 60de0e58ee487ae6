// The texts are data: which values, why, and what became of the screen mode, in both languages.
// The causes are said as what the user can do about them, and they follow the hive: the user's
// own key is no question of administrator rights.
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

// By StoreHive: nothing of the hive stored, then some of it stored (a failure left it partly stored).
const ReportText kNotStored[kStoreHiveCount][2] = {
    {{L"ユーザーごとの設定（トレイ アイコン、バルーン通知、プロファイルの警告、ホットキー、3D 設定）は保存されませんでした。",
      L"Your own options (tray icon, balloon notifications, profile warning, hotkeys and 3D settings) were not stored."},
     {L"ユーザーごとの設定（トレイ アイコン、バルーン通知、プロファイルの警告、ホットキー、3D 設定）の一部または全部が保存されませんでした。",
      L"Some or all of your own options (tray icon, balloon notifications, profile warning, hotkeys and 3D settings) "
      L"were not stored."}},
    {{L"ドライバーの表示設定（色、ガンマ、電源、回転、伸縮、ディスプレイ モード）は保存されませんでした。",
      L"The driver's display settings (color, gamma, power, rotation, stretch and display mode) were not stored."},
     {L"ドライバーの表示設定（色、ガンマ、電源、回転、伸縮、ディスプレイ モード）の一部または全部が保存されませんでした。",
      L"Some or all of the driver's display settings (color, gamma, power, rotation, stretch and display mode) "
      L"were not stored."}},
};

// By StoreHive and StoreFailureCause. A user's own key is missing only where the driver's is too
// (it is created otherwise); Other names the error Windows gave.
const ReportText kCauses[kStoreHiveCount][kStoreFailureCauseCount] = {
    {{L"このユーザー アカウントには、これらが保存されているレジストリ キーを変更する権限がありません。",
      L"Your user account may not change the registry key they are kept in."},
     {L"これらを使うディスプレイ ドライバーがインストールされていません。",
      L"The display driver they belong to is not installed."},
     {nullptr, nullptr}},
    {{L"これらを変更できるのは管理者だけです。パネルを管理者として実行してください。",
      L"Only an administrator can change them: run the panel as an administrator."},
     {L"ディスプレイ ドライバーがインストールされていないか、インストールが不完全です。",
      L"The display driver is not installed, or not completely."},
     {nullptr, nullptr}},
};

// The error's number, then its system text where there is one.
const ReportText kOtherError = {L"Windows がエラー %u を返しました。", L"Windows reported error %u."};
const ReportText kOtherErrorWithText = {L"Windows がエラー %u（%ls）を返しました。", L"Windows reported error %u (%ls)."};

// By ModeAnswer; Unreported says nothing.
const ReportText kModeAnswers[kModeAnswerCount] = {
    {nullptr, nullptr},
    {L"新しい画面モードは Windows の再起動後に有効になります。",
     L"The new screen mode takes effect only after Windows restarts."},
    {L"画面モードは変更されませんでした。ディスプレイがこのモードに対応していません。",
     L"The screen mode was not changed: the display does not offer this mode."},
    {L"画面モードは変更されませんでした。ディスプレイ ドライバーがこのモードを設定できませんでした。",
     L"The screen mode was not changed: the display driver could not set this mode."},
    {L"新しい画面モードを、次に Windows を起動したときにも使うように保存できませんでした。",
     L"The new screen mode could not be saved for the next time Windows starts."},
    {L"画面モードは変更されませんでした。Windows が要求を受け付けませんでした。",
     L"The screen mode was not changed: Windows refused the request."},
    {L"画面モードは変更されませんでした。このモードは Windows の再起動でしか設定できないため、先に試すことができません。",
     L"The screen mode was not changed: only a restart of Windows would set it, so it cannot be tried first."},
};

const wchar_t* SentenceGap(bool japanese) { return japanese ? L"" : L" "; }

void AddParagraph(std::wstring& report, const std::wstring& paragraph) {
    if (!report.empty()) report += L"\n\n";
    report += paragraph;
}

// The system text goes inside the sentence, so its own full stop is left out.
std::wstring WithoutFullStop(std::wstring text) {
    if (!text.empty() && (text.back() == L'.' || text.back() == L'\u3002')) text.pop_back();
    return text;
}

std::wstring OtherErrorText(uint32_t error, const std::wstring& systemText, bool japanese) {
    const std::wstring named = WithoutFullStop(systemText);
    std::wstring text(64 + named.size(), L'\0');
    const int length = named.empty()
                           ? std::swprintf(&text[0], text.size(), InLanguage(kOtherError, japanese), unsigned{error})
                           : std::swprintf(&text[0], text.size(), InLanguage(kOtherErrorWithText, japanese),
                                           unsigned{error}, named.c_str());
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
}

std::wstring CauseText(StoreHive hive, StoreFailureCause cause, uint32_t error, const std::wstring& systemText,
                       bool japanese) {
    if (cause == StoreFailureCause::Other) return OtherErrorText(error, systemText, japanese);
    return InLanguage(kCauses[static_cast<int>(hive)][static_cast<int>(cause)], japanese);
}

}  // namespace

std::wstring CommitReportText(const StoreFailuresRecord& failures, ModeAnswer mode, bool japanese,
                              const SystemErrorTexts& errorTexts) {
    std::wstring report;
    for (const StoreHive hive : kHiveOrder) {
        const int h = static_cast<int>(hive);
        std::wstring paragraph;
        for (int c = 0; c < kStoreFailureCauseCount; ++c) {
            const auto cause = static_cast<StoreFailureCause>(c);
            if (!StoreFailed(failures, hive, cause)) continue;
            paragraph += SentenceGap(japanese);
            paragraph += CauseText(hive, cause, failures.otherError[h], errorTexts[h], japanese);
        }
        if (!paragraph.empty())
            AddParagraph(report, InLanguage(kNotStored[h][failures.someStored[h] ? 1 : 0], japanese) + paragraph);
    }
    if (const wchar_t* modeText = InLanguage(kModeAnswers[static_cast<int>(mode)], japanese)) AddParagraph(report, modeText);
    return report;
}
