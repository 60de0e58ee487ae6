// The report's text for each kind of failure and each answer to the mode request, in both
// languages, and how several of them make one message.
#include <gtest/gtest.h>

#include <initializer_list>

#include "app/core/commit_report_text.h"

namespace {

// Builds a record with a single failure flag set, indexed first by hive and then by cause. The
// error number and the stored flag go under the same hive, and the error is written whatever the
// cause, so cases with a cause other than Other leave it at 0.
StoreFailuresRecord Failed(StoreHive hive, StoreFailureCause cause, uint32_t error = 0, bool someStored = false) {
    // The empty braces zero the whole record. Without them the flags of the other hive and causes
    // would be indeterminate, and the report could gain paragraphs that no case asked for.
    StoreFailuresRecord failures{};
    failures.failed[static_cast<int>(hive)][static_cast<int>(cause)] = true;
    failures.otherError[static_cast<int>(hive)] = error;
    failures.someStored[static_cast<int>(hive)] = someStored;
    return failures;
}

// The expected sentences are spelled out here and compared character by character, so a change of
// wording or punctuation in the report has to be made here too. The Japanese ones also depend on
// the compiler reading this file in the encoding it is saved in.
const wchar_t kDriverValuesEn[] =
    L"The driver's display settings (color, gamma, power, rotation, stretch and display mode) were not stored.";
const wchar_t kDriverValuesJa[] = L"ドライバーの表示設定（色、ガンマ、電源、回転、伸縮、ディスプレイ モード）は保存されませんでした。";
// Expected when the hive's someStored flag is set. The record has one such flag for a whole hive,
// not one for each value, so the sentence cannot say which values were lost.
const wchar_t kSomeDriverValuesEn[] =
    L"Some or all of the driver's display settings (color, gamma, power, rotation, stretch and display mode) were not "
    L"stored.";
const wchar_t kSomeDriverValuesJa[] =
    L"ドライバーの表示設定（色、ガンマ、電源、回転、伸縮、ディスプレイ モード）の一部または全部が保存されませんでした。";
const wchar_t kOwnOptionsEn[] =
    L"Your own options (tray icon, balloon notifications, profile warning, hotkeys and 3D settings) were not stored.";
const wchar_t kOwnOptionsJa[] =
    L"ユーザーごとの設定（トレイ アイコン、バルーン通知、プロファイルの警告、ホットキー、3D 設定）は保存されませんでした。";
const wchar_t kSomeOwnOptionsEn[] =
    L"Some or all of your own options (tray icon, balloon notifications, profile warning, hotkeys and 3D settings) "
    L"were not stored.";
const wchar_t kSomeOwnOptionsJa[] =
    L"ユーザーごとの設定（トレイ アイコン、バルーン通知、プロファイルの警告、ホットキー、3D 設定）の一部または全部が保存されません"
    L"でした。";
// The cause sentences say "them" or "they" for the settings named just before, so they make sense
// only after one of the sentences above.
const wchar_t kAdministratorEn[] = L"Only an administrator can change them: run the panel as an administrator.";
const wchar_t kAdministratorJa[] = L"これらを変更できるのは管理者だけです。パネルを管理者として実行してください。";
const wchar_t kNotInstalledEn[] = L"The display driver is not installed, or not completely.";
const wchar_t kNotInstalledJa[] = L"ディスプレイ ドライバーがインストールされていないか、インストールが不完全です。";
const wchar_t kOwnKeyDeniedEn[] = L"Your user account may not change the registry key they are kept in.";
const wchar_t kOwnKeyDeniedJa[] = L"このユーザー アカウントには、これらが保存されているレジストリ キーを変更する権限がありません。";
const wchar_t kOwnDriverMissingEn[] = L"The display driver they belong to is not installed.";
const wchar_t kOwnDriverMissingJa[] = L"これらを使うディスプレイ ドライバーがインストールされていません。";

// Joins the parts with nothing between them. Callers pass the space that separates English
// sentences themselves, and leave it out for Japanese, where the next sentence follows the full
// stop directly.
std::wstring Cat(std::initializer_list<const wchar_t*> parts) {
    std::wstring text;
    for (const wchar_t* part : parts) text += part;
    return text;
}

// Every hive with every cause, nothing of the hive stored or some of it: the cause follows the
// hive (a user's own key is no question of administrator rights), "some or all" follows what
// was stored, and an error without a sentence of its own is named by its number and the system
// text handed in, without that text's full stop.
TEST(CommitReportText, EachHiveWithEachCauseInBothLanguages) {
    // The place in the pair matters: the cases below use the first text with a failure of the
    // user's hive and the second with one of the machine's. Each text ends with its full stop, in
    // Japanese the wide one, so that the expected strings show it being taken off.
    const SystemErrorTexts volatileTexts = {L"Subkey must be volatile.", L""};
    const SystemErrorTexts volatileTextsJa = {L"サブキーは揮発性である必要があります。", L""};
    const SystemErrorTexts deletedTexts = {L"", L"Key deleted."};
    const SystemErrorTexts deletedTextsJa = {L"", L"キーが削除されました。"};
    // Empty system texts leave out the brackets as well: 12345678 is expected as "error
    // 12345678.", with no digit grouping, while 1018 with a text gives "error 1018 (Key
    // deleted).".
    const struct {
        const char* name;
        StoreFailuresRecord failures;
        SystemErrorTexts english;
        SystemErrorTexts japanese;
        std::wstring expectedEnglish;
        std::wstring expectedJapanese;
    } cases[] = {
        {"Device0 read-only", Failed(StoreHive::LocalMachine, StoreFailureCause::AccessDenied), {}, {},
         Cat({kDriverValuesEn, L" ", kAdministratorEn}), Cat({kDriverValuesJa, kAdministratorJa})},
        {"Device0 missing", Failed(StoreHive::LocalMachine, StoreFailureCause::KeyMissing), {}, {},
         Cat({kDriverValuesEn, L" ", kNotInstalledEn}), Cat({kDriverValuesJa, kNotInstalledJa})},
        {"a Device0 write failed after others were stored", Failed(StoreHive::LocalMachine, StoreFailureCause::Other, 1018, true),
         deletedTexts, deletedTextsJa, Cat({kSomeDriverValuesEn, L" Windows reported error 1018 (Key deleted)."}),
         Cat({kSomeDriverValuesJa, L"Windows がエラー 1018（キーが削除されました）を返しました。"})},
        {"a Device0 error Windows has no text for", Failed(StoreHive::LocalMachine, StoreFailureCause::Other, 12345678), {}, {},
         Cat({kDriverValuesEn, L" Windows reported error 12345678."}),
         Cat({kDriverValuesJa, L"Windows がエラー 12345678 を返しました。"})},
        {"a user key read-only, the others stored", Failed(StoreHive::CurrentUser, StoreFailureCause::AccessDenied, 0, true),
         {}, {}, Cat({kSomeOwnOptionsEn, L" ", kOwnKeyDeniedEn}), Cat({kSomeOwnOptionsJa, kOwnKeyDeniedJa})},
        {"every user key read-only", Failed(StoreHive::CurrentUser, StoreFailureCause::AccessDenied), {}, {},
         Cat({kOwnOptionsEn, L" ", kOwnKeyDeniedEn}), Cat({kOwnOptionsJa, kOwnKeyDeniedJa})},
        {"user keys missing with no driver", Failed(StoreHive::CurrentUser, StoreFailureCause::KeyMissing), {}, {},
         Cat({kOwnOptionsEn, L" ", kOwnDriverMissingEn}), Cat({kOwnOptionsJa, kOwnDriverMissingJa})},
        {"a user key that could not be made", Failed(StoreHive::CurrentUser, StoreFailureCause::Other, 1021, true),
         volatileTexts, volatileTextsJa, Cat({kSomeOwnOptionsEn, L" Windows reported error 1021 (Subkey must be volatile)."}),
         Cat({kSomeOwnOptionsJa, L"Windows がエラー 1021（サブキーは揮発性である必要があります）を返しました。"})},
    };
    // ModeAnswer::Unreported adds no paragraph, so the whole text comes from the store failures.
    // The third argument chooses the language, true for Japanese, and the system texts handed in
    // have to be in that same language.
    for (const auto& c : cases) {
        EXPECT_EQ(CommitReportText(c.failures, ModeAnswer::Unreported, false, c.english), c.expectedEnglish) << c.name;
        EXPECT_EQ(CommitReportText(c.failures, ModeAnswer::Unreported, true, c.japanese), c.expectedJapanese) << c.name;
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
        {ModeAnswer::NotStored, L"The new screen mode could not be saved for the next time Windows starts.",
         L"新しい画面モードを、次に Windows を起動したときにも使うように保存できませんでした。"},
        {ModeAnswer::Refused, L"The screen mode was not changed: Windows refused the request.",
         L"画面モードは変更されませんでした。Windows が要求を受け付けませんでした。"},
        {ModeAnswer::RestartNotTried,
         L"The screen mode was not changed: only a restart of Windows would set it, so it cannot be tried first.",
         L"画面モードは変更されませんでした。このモードは Windows の再起動でしか設定できないため、先に試すことができません。"},
    };
    // An empty failure record leaves the mode's sentence alone in the text, with no blank line
    // before or after it. The answer's number is printed to tell which case failed.
    for (const auto& c : cases) {
        EXPECT_EQ(CommitReportText(StoreFailuresRecord{}, c.answer, false), c.english) << static_cast<int>(c.answer);
        EXPECT_EQ(CommitReportText(StoreFailuresRecord{}, c.answer, true), c.japanese) << static_cast<int>(c.answer);
    }
}

// The other tests lean on this: an empty record and an unreported mode each add nothing, not even
// a separator, so either can be passed to look at the other by itself.
TEST(CommitReportText, NothingToSayIsNoText) {
    EXPECT_EQ(CommitReportText(StoreFailuresRecord{}, ModeAnswer::Unreported, false), L"");
    EXPECT_EQ(CommitReportText(StoreFailuresRecord{}, ModeAnswer::Unreported, true), L"");
}

// The driver's values first, then the user's, each once with all its causes, then the mode.
TEST(CommitReportText, EverythingAtOnceIsOneMessageOfParagraphs) {
    // The flags are set in the reverse of the order expected in the text: the user's hive before
    // the machine's, and the missing key before the denied access. The record keeps flags and no
    // sequence, so the order has to come from the report.
    StoreFailuresRecord failures = Failed(StoreHive::CurrentUser, StoreFailureCause::KeyMissing);
    failures.failed[static_cast<int>(StoreHive::CurrentUser)][static_cast<int>(StoreFailureCause::AccessDenied)] = true;
    failures.failed[static_cast<int>(StoreHive::LocalMachine)][static_cast<int>(StoreFailureCause::AccessDenied)] = true;
    // Causes of one hive follow its sentence in the same paragraph, each after a space, and a
    // blank line parts the paragraphs. With someStored false for both hives, both use the plain
    // "were not stored" wording.
    EXPECT_EQ(CommitReportText(failures, ModeAnswer::NotOffered, false),
              Cat({kDriverValuesEn, L" ", kAdministratorEn, L"\n\n", kOwnOptionsEn, L" ", kOwnKeyDeniedEn, L" ",
                   kOwnDriverMissingEn, L"\n\nThe screen mode was not changed: the display does not offer this mode."}));
}

TEST(StoreFailures, TheFirstOtherErrorOfAHiveIsTheOneNamed) {
    // StoreFailures is shared by the whole test process, and the Note functions add to it, so it
    // is emptied first to keep out whatever ran earlier.
    StoreFailures = StoreFailuresRecord{};
    NoteStoreFailure(StoreHive::CurrentUser, StoreFailureCause::Other, 1018);
    // The second Other failure must not replace the first: 1018 stays and 1021 is dropped. The
    // denied access that follows sets its own flag, and its 5 must not reach otherError either.
    NoteStoreFailure(StoreHive::CurrentUser, StoreFailureCause::Other, 1021);
    NoteStoreFailure(StoreHive::CurrentUser, StoreFailureCause::AccessDenied, 5);
    EXPECT_TRUE(StoreFailed(StoreFailures, StoreHive::CurrentUser, StoreFailureCause::Other));
    EXPECT_TRUE(StoreFailed(StoreFailures, StoreHive::CurrentUser, StoreFailureCause::AccessDenied));
    EXPECT_FALSE(StoreFailed(StoreFailures, StoreHive::LocalMachine, StoreFailureCause::Other));
    EXPECT_EQ(StoreFailures.otherError[static_cast<int>(StoreHive::CurrentUser)], 1018u);
    // Noting a stored value for the machine's hive must leave the user's flag alone, since that
    // flag decides between the two wordings for each hive.
    NoteValueStored(StoreHive::LocalMachine);
    EXPECT_TRUE(StoreFailures.someStored[static_cast<int>(StoreHive::LocalMachine)]);
    EXPECT_FALSE(StoreFailures.someStored[static_cast<int>(StoreHive::CurrentUser)]);
    // Leaves the shared record empty for later tests. The checks above are EXPECT and not ASSERT,
    // so this line is reached even when one of them fails.
    StoreFailures = StoreFailuresRecord{};
}

}  // namespace
