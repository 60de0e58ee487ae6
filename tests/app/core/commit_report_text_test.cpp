// The report's text for each kind of failure and each answer to the mode request, in both
// languages, and how several of them make one message.
#include <gtest/gtest.h>

#include "app/core/commit_report_text.h"

namespace {

StoreFailuresRecord Failed(StoreHive hive, StoreFailureCause cause, uint32_t error = 0) {
    StoreFailuresRecord failures{};
    failures.failed[static_cast<int>(hive)][static_cast<int>(cause)] = true;
    failures.otherError[static_cast<int>(hive)] = error;
    return failures;
}

const wchar_t kDriverValuesEn[] =
    L"The driver's display values (color, gamma, power, rotation, stretch and display mode) were not stored.";
const wchar_t kDriverValuesJa[] = L"ドライバーの表示設定（色、ガンマ、電源、回転、伸縮、ディスプレイモード）は保存されませんでした。";
const wchar_t kOwnOptionsEn[] =
    L"Some or all of your own options (tray icon, balloon notifications, profile warning, hotkeys and 3D settings) "
    L"were not stored.";
const wchar_t kOwnOptionsJa[] =
    L"ご自分のオプション（トレイ アイコン、バルーン通知、プロファイルの警告、ホットキー、3D 設定）の一部または全部が保存されませんでした。";
const wchar_t kAdministratorEn[] = L"Changing them needs administrator rights: start this panel as an administrator.";
const wchar_t kAdministratorJa[] = L"変更には管理者権限が必要です。管理者としてこのパネルを起動してください。";
const wchar_t kNotInstalledEn[] = L"That part of the driver is not installed.";
const wchar_t kNotInstalledJa[] = L"ドライバーのこの部分がインストールされていません。";

TEST(CommitReportText, EachKindOfStoreFailure) {
    const struct {
        const char* name;
        StoreFailuresRecord failures;
        std::wstring english;
        std::wstring japanese;
    } cases[] = {
        {"Device0 read-only", Failed(StoreHive::LocalMachine, StoreFailureCause::AccessDenied),
         std::wstring(kDriverValuesEn) + L" " + kAdministratorEn, std::wstring(kDriverValuesJa) + kAdministratorJa},
        {"Device0 missing", Failed(StoreHive::LocalMachine, StoreFailureCause::KeyMissing),
         std::wstring(kDriverValuesEn) + L" " + kNotInstalledEn, std::wstring(kDriverValuesJa) + kNotInstalledJa},
        {"a user key read-only", Failed(StoreHive::CurrentUser, StoreFailureCause::AccessDenied),
         std::wstring(kOwnOptionsEn) + L" " + kAdministratorEn, std::wstring(kOwnOptionsJa) + kAdministratorJa},
        {"a user key missing", Failed(StoreHive::CurrentUser, StoreFailureCause::KeyMissing),
         std::wstring(kOwnOptionsEn) + L" " + kNotInstalledEn, std::wstring(kOwnOptionsJa) + kNotInstalledJa},
        {"another error", Failed(StoreHive::LocalMachine, StoreFailureCause::Other, 1018),
         std::wstring(kDriverValuesEn) + L" Windows answered with error 1018.",
         std::wstring(kDriverValuesJa) + L"Windows がエラー 1018 を返しました。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommitReportText(c.failures, ModeAnswer::Unreported, false), c.english) << c.name;
        EXPECT_EQ(CommitReportText(c.failures, ModeAnswer::Unreported, true), c.japanese) << c.name;
    }
}

TEST(CommitReportText, EachAnswerToTheModeRequest) {
    const struct {
        ModeAnswer answer;
        const wchar_t* english;
        const wchar_t* japanese;
    } cases[] = {
        {ModeAnswer::NeedsRestart, L"The new screen mode takes effect only after Windows restarts.",
         L"新しい画面モードは Windows の再起動後に有効になります。"},
        {ModeAnswer::NotOffered, L"The screen mode was not changed: the display does not offer this mode.",
         L"画面モードは変更されませんでした。ディスプレイがこのモードに対応していません。"},
        {ModeAnswer::DriverFailed, L"The screen mode was not changed: the display driver could not set this mode.",
         L"画面モードは変更されませんでした。ディスプレイ ドライバーがこのモードを設定できませんでした。"},
        {ModeAnswer::NotStored, L"The screen mode could not be stored as the display's lasting mode.",
         L"画面モードを、次回以降も使うモードとして保存できませんでした。"},
        {ModeAnswer::Refused, L"The screen mode was not changed: Windows refused the request.",
         L"画面モードは変更されませんでした。Windows が要求を受け付けませんでした。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommitReportText(StoreFailuresRecord{}, c.answer, false), c.english) << static_cast<int>(c.answer);
        EXPECT_EQ(CommitReportText(StoreFailuresRecord{}, c.answer, true), c.japanese) << static_cast<int>(c.answer);
    }
}

TEST(CommitReportText, NothingToSayIsNoText) {
    EXPECT_EQ(CommitReportText(StoreFailuresRecord{}, ModeAnswer::Unreported, false), L"");
    EXPECT_EQ(CommitReportText(StoreFailuresRecord{}, ModeAnswer::Unreported, true), L"");
}

// The driver's values first, then the user's, each once with all its causes, then the mode.
TEST(CommitReportText, EverythingAtOnceIsOneMessageOfParagraphs) {
    StoreFailuresRecord failures = Failed(StoreHive::CurrentUser, StoreFailureCause::KeyMissing);
    failures.failed[static_cast<int>(StoreHive::CurrentUser)][static_cast<int>(StoreFailureCause::AccessDenied)] = true;
    failures.failed[static_cast<int>(StoreHive::LocalMachine)][static_cast<int>(StoreFailureCause::AccessDenied)] = true;
    EXPECT_EQ(CommitReportText(failures, ModeAnswer::NotOffered, false),
              std::wstring(kDriverValuesEn) + L" " + kAdministratorEn + L"\n\n" + kOwnOptionsEn + L" " + kAdministratorEn +
                  L" " + kNotInstalledEn + L"\n\nThe screen mode was not changed: the display does not offer this mode.");
}

TEST(StoreFailures, TheFirstOtherErrorOfAHiveIsTheOneNamed) {
    StoreFailures = StoreFailuresRecord{};
    NoteStoreFailure(StoreHive::CurrentUser, StoreFailureCause::Other, 1018);
    NoteStoreFailure(StoreHive::CurrentUser, StoreFailureCause::Other, 1021);
    NoteStoreFailure(StoreHive::CurrentUser, StoreFailureCause::AccessDenied, 5);
    EXPECT_TRUE(StoreFailed(StoreFailures, StoreHive::CurrentUser, StoreFailureCause::Other));
    EXPECT_TRUE(StoreFailed(StoreFailures, StoreHive::CurrentUser, StoreFailureCause::AccessDenied));
    EXPECT_FALSE(StoreFailed(StoreFailures, StoreHive::LocalMachine, StoreFailureCause::Other));
    EXPECT_EQ(StoreFailures.otherError[static_cast<int>(StoreHive::CurrentUser)], 1018u);
    StoreFailures = StoreFailuresRecord{};
}

}  // namespace
