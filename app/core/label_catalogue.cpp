// Every text of the user interface that depends on the language, in both languages, held as UTF-16
// so that it shows correctly whatever the system's ANSI code page. Typos are the driver's own.
#include "app/core/label_catalogue.h"

#include <cstddef>

#include "resources/core/resource.h"

namespace {

// The bound is deduced from the array's type, so each count follows its table when rows are added
// or removed. A pointer does not compile here, which keeps a wrong count from slipping through.
template <typename Item, size_t N>
constexpr int CountOf(const Item (&)[N]) { return static_cast<int>(N); }

}  // namespace

// The bound comes from panel_layout.h: a row too many does not compile, but a row too few leaves
// null texts at the end.
const ItemText kTabTexts[kPageCount] = {
    {L"色設定", L"Color Setting"},
    {L"ホットキー", L"HotKey"},
    {L"システム情報", L"System Information"},
};

// Set in this order: the main dialog's narrow-call labels, then its wide ones, then the hotkey
// page's, then the 3D custom box and the display-mode caption.
const LabelText kLabelsBeforeDisplayModes[] = {
    {LabelDialog::Main, IDC_MAIN_APPLY, L"適用", L"Apply"},
    {LabelDialog::Main, IDC_MAIN_VISIT_SITE, L"サイトへ訪問 (((･ω･)", L"Visit my site(:3)"},
    {LabelDialog::Main, IDC_MAIN_RECOVERY_DEFAULT, L"デフォルトの復元", L"Recovery Default"},
    {LabelDialog::Main, IDC_MAIN_DPST_LEFT_LABEL, L"最高画質", L"Maximum Quality"},
    {LabelDialog::Main, IDC_MAIN_DPST_RIGHT_LABEL, L"最長バッテリ駆動時間", L"Long Battery"},
    {LabelDialog::Main, IDC_MAIN_DPST_CHECK, L"ディスプレイ節電テクノロジー*", L"Energy Saving Technology*"},
    {LabelDialog::Main, IDC_MAIN_POWER_PLAN_LABEL, L"電源プラン*", L"Battery Plan*"},
    {LabelDialog::Main, IDC_MAIN_POWER_FRAME, L"電源", L"Battery"},
    {LabelDialog::Main, IDC_MAIN_DISPLAY_FRAME, L"画面", L"Display"},
    {LabelDialog::Main, IDC_MAIN_RESOLUTION_LABEL, L"解像度", L"Resolution"},
    {LabelDialog::Main, IDC_MAIN_COLOR_DEPTH_LABEL, L"色深度", L"Color Depth"},
    {LabelDialog::Main, IDC_MAIN_REFRESH_RATE_LABEL, L"リフレッシュレート", L"Refresh Rate"},
    {LabelDialog::Main, IDC_MAIN_ROTATION_LABEL, L"回転", L"Rotete"},
    {LabelDialog::Main, IDC_MAIN_SCALING_LABEL, L"伸縮", L"Stretch"},
    {LabelDialog::Main, IDC_MAIN_TEXTURE_QUALITY_LABEL, L"テクスチャ品質*", L"Texture Quality*"},
    {LabelDialog::Main, IDC_MAIN_ANISOTROPY_LABEL, L"異方性フィルタ*", L"Anisotropic Filtering*"},
    {LabelDialog::Main, IDC_MAIN_VERTEX_PROCESSING_LABEL, L"頂点処理*", L"Vertex processingy*"},
    {LabelDialog::Main, IDC_MAIN_VSYNC_LABEL, L"垂直同期*", L"V-Sync*"},
    {LabelDialog::HotKey, IDC_HOTKEY_PC_MONITOR_LABEL, L"PC モニタの有効化", L"Enabled PC Monitor"},
    {LabelDialog::HotKey, IDC_HOTKEY_INNER_DISPLAY_LABEL, L"内蔵ディスプレイの有効化", L"Enabled Inner Display"},
    {LabelDialog::HotKey, IDC_HOTKEY_PANEL_FITTING_LABEL, L"パネルフィッティングの有効化/\n無効化", L"Enabled/Disabled Panel\nFitting"},
    {LabelDialog::HotKey, IDC_HOTKEY_OPEN_PANEL_LABEL, L"ヴヴズ®グラフィック/メディ\nア･コントロール・パネルを開く", L"Open Vuvuz® Graphic/\nMedia Control Panel"},
    {LabelDialog::HotKey, IDC_HOTKEY_STANDARD_LABEL, L"標準表示にする", L"Standard"},
    {LabelDialog::HotKey, IDC_HOTKEY_ROTATE_90_LABEL, L"90度に回転する", L"Rotate 90 Degree"},
    {LabelDialog::HotKey, IDC_HOTKEY_ROTATE_180_LABEL, L"180度に回転する", L"Rotate 180 Degree"},
    {LabelDialog::HotKey, IDC_HOTKEY_ROTATE_270_LABEL, L"270度に回転する", L"Rotate 270 Degree"},
    {LabelDialog::HotKey, IDC_HOTKEY_ENABLE_CHECK, L"有効化", L"Enabled"},
    {LabelDialog::HotKey, IDC_HOTKEY_RECOVERY_DEFAULT, L"デフォルトの復元", L"Recovery Default"},
    {LabelDialog::HotKey, IDC_HOTKEY_OPTIMAL_BALLOON_CHECK, L"最適解像度バルーン通知", L"Optimal Resolusion Baloon Nofitication"},
    {LabelDialog::HotKey, IDC_HOTKEY_BALLOON_CHECK, L"バルーン通知", L"Baloon Nofitication"},
    {LabelDialog::HotKey, IDC_HOTKEY_TRAY_ICON_CHECK, L"トレイ アイコン", L"Tray Icon"},
    {LabelDialog::HotKey, IDC_HOTKEY_PROFILE_WARNING_CHECK, L"プロファイルの警告メッセージ", L"Warning message of Profile"},
    {LabelDialog::Main, IDC_MAIN_CUSTOM_3D_CHECK, L"3Dカスタム設定*", L"3D Custom Setting*"},
    {LabelDialog::HotKey, IDC_HOTKEY_DISPLAY_MODE_LABEL, L"ディスプレイモード*", L"Display Mode*"},
};

// Set after the display-mode list is refilled.
const LabelText kLabelsAfterDisplayModes[] = {
    {LabelDialog::Color, IDC_COLOR_FRAME, L"色設定", L"Color Setting"},
    {LabelDialog::Color, IDC_COLOR_BRIGHTNESS_CAPTION, L"明るさ*", L"Brightness*"},
    {LabelDialog::Color, IDC_COLOR_CONTRAST_CAPTION, L"コントラスト*", L"Contrast*"},
    {LabelDialog::Color, IDC_COLOR_GAMMA_CAPTION, L"ガンマ*", L"gamma*"},
    {LabelDialog::Color, IDC_COLOR_SATURATION_CAPTION, L"彩度", L"Saturation"},
    {LabelDialog::Color, IDC_COLOR_HUE_CAPTION, L"色相", L"Heu"},
    {LabelDialog::SystemInfo, IDC_SYSINFO_FRAME, L"システム情報", L"System Information"},
    {LabelDialog::HotKey, IDC_HOTKEY_FRAME, L"ホットキー設定", L"Hotkey Settings"},
};
// In this and the following item tables a row carries no identifier: ListItems passes on just a
// pointer and a count. The position is all that tells rows apart, so inserting or swapping rows
// changes the meaning of an index.
const ItemText kPowerSourceItems[] = {
    {L"電源に接続", L"Connect AC"},
    {L"バッテリ駆動", L"Using DC"},
};

// Runs from performance (0) to quality (2), the opposite direction to the power plans below, where
// performance comes last.
const ItemText kPresetItems[] = {
    {L"パフォーマンス", L"Performance"},
    {L"バランス", L"Valance"},
    {L"品質", L"Quality"},
};

// Row 0 saves the most power and row 2 gives the most speed, so an index here cannot be exchanged
// with one from the preset table.
const ItemText kPowerPlanItems[] = {
    {L"最長バッテリ駆動時間", L"Long Battery"},
    {L"バランス", L"Valance"},
    {L"最大パフォーマンス", L"Maximum Performance"},
};

// The row number times 90 is the angle: row 0 is the standard view, row 3 is 270 degrees.
const ItemText kRotationItems[] = {
    {L"標準表示にする", L"Standard"},
    {L"90度回転する", L"Rotate 90deg"},
    {L"180度回転する", L"Rotate 180deg"},
    {L"270度回転する", L"Rotate 270deg"},
};

// The same texts as the presets, but a table of its own, so either list can change without the
// other.
const ItemText kTextureQualityItems[] = {
    {L"パフォーマンス", L"Performance"},
    {L"バランス", L"Valance"},
    {L"品質", L"Quality"},
};

// Row 0 leaves the choice to the application. From row 1 on the factor is two to the power of the
// row: row 1 is 2x, row 3 is 8x, row 4 is 16x.
const ItemText kAnisotropyItems[] = {
    {L"アプリケーション設定", L"Depend on Application"},
    {L"2x", L"2x"},
    {L"4x", L"4x"},
    {L"8x", L"8x"},
    {L"16x", L"16x"},
};

// Rows 0 and 1 are different choices: the application's setting and the default one.
const ItemText kVertexProcessingItems[] = {
    {L"アプリケーション設定", L"Depend on Application"},
    {L"デフォルト設定", L"Default"},
    {L"ソフトウェア処理の有効化", L"Enabled Software"},
};

// Four rows, where row 3 keeps the display's scaling instead of naming a way to fit the picture.
const ItemText kScalingItems[] = {
    {L"画面全体", L"Fully"},
    {L"中央揃え", L"Centering"},
    {L"アスペクト比固定", L"Fix Aspect"},
    {L"ディスプレイスケーリングを保持", L"Fix Scaling"},
};

// Not a plain on/off index: 0 leaves it to the application, 1 is on and 2 is off.
const ItemText kVSyncItems[] = {
    {L"アプリケーション設定", L"Depend on Application"},
    {L"オン", L"Enabled"},
    {L"オフ", L"Disabled"},
};

// Numbered from 1 in the text but from 0 by row: "Display2" is row 1.
const ItemText kDisplayItems[] = {
    {L"ディスプレイ１", L"Display1"},
    {L"ディスプレイ２", L"Display2"},
};

// Row 0 stands for all the channels together, so a single channel counted from zero is the row
// less one: green, row 2, is channel 1.
const ItemText kChannelItems[] = {
    {L"全色", L"All"},
    {L"赤", L"Red"},
    {L"緑", L"Green"},
    {L"青", L"Blue"},
};

// The empty row 1 holds a place: without it the clone mode would move from 2 to 1 and the extended
// desktop from 3 to 2.
const ItemText kDisplayModeItems[] = {
    {L"シングルディスプレイ", L"Single Display"},
    {L"", L""},
    {L"クローンディスプレイ", L"Clone Display"},
    {L"拡張デスクトップ", L"Extend Desktop"},
};

// Each language is named in itself in both columns, so a user can find their own whichever
// language the panel shows.
const ItemText kLanguageItems[] = {
    {L"日本語", L"日本語"},
    {L"English", L"English"},
};

// Emptied and refilled by every language change, in this order.
const ListItems kListsInOrder[] = {
    {LabelDialog::Main, IDC_MAIN_POWER_SOURCE_LIST, kPowerSourceItems, CountOf(kPowerSourceItems)},
    {LabelDialog::Main, IDC_MAIN_PRESET_LIST, kPresetItems, CountOf(kPresetItems)},
    {LabelDialog::Main, IDC_MAIN_POWER_PLAN_LIST, kPowerPlanItems, CountOf(kPowerPlanItems)},
    {LabelDialog::Main, IDC_MAIN_ROTATION_LIST, kRotationItems, CountOf(kRotationItems)},
    {LabelDialog::Main, IDC_MAIN_TEXTURE_QUALITY_LIST, kTextureQualityItems, CountOf(kTextureQualityItems)},
    {LabelDialog::Main, IDC_MAIN_ANISOTROPY_LIST, kAnisotropyItems, CountOf(kAnisotropyItems)},
    {LabelDialog::Main, IDC_MAIN_VERTEX_PROCESSING_LIST, kVertexProcessingItems, CountOf(kVertexProcessingItems)},
    {LabelDialog::Main, IDC_MAIN_SCALING_LIST, kScalingItems, CountOf(kScalingItems)},
    {LabelDialog::Main, IDC_MAIN_VSYNC_LIST, kVSyncItems, CountOf(kVSyncItems)},
    {LabelDialog::Color, IDC_COLOR_DISPLAY_LIST, kDisplayItems, CountOf(kDisplayItems)},
    {LabelDialog::Color, IDC_COLOR_CHANNEL_LIST, kChannelItems, CountOf(kChannelItems)},
};
// The header declares the table without a bound, so other files cannot work out its size and need
// this count.
const int kListsInOrderCount = CountOf(kListsInOrder);

// Kept out of kListsInOrder because its refill falls between the two label tables. The count is 4,
// with the empty row included.
const ListItems kDisplayModeList = {LabelDialog::HotKey, IDC_HOTKEY_DISPLAY_MODE_LIST, kDisplayModeItems,
                                    CountOf(kDisplayModeItems)};
// Separate from kListsInOrder, whose lists every language change empties; this one must not be
// emptied with them.
const ListItems kLanguageList = {LabelDialog::Main, IDC_MAIN_LANGUAGE_LIST, kLanguageItems, CountOf(kLanguageItems)};

// The number of rows, not of distinct controls or dialogs: the main dialog and the hotkey page
// share this table.
const int kLabelsBeforeDisplayModesCount = CountOf(kLabelsBeforeDisplayModes);
// Counted apart from the table above, as the two are applied at different moments.
const int kLabelsAfterDisplayModesCount = CountOf(kLabelsAfterDisplayModes);

// String literals last as long as the program, so the commit guard can keep a bare pointer to
// either text.
const ItemText kCommitBlockReason = {L"設定を保存しています", L"Storing the settings"};

// A row needs no LabelDialog, unlike the label tables, since these controls all belong to the one
// prompt.
const ControlText kModePromptTexts[] = {
    {IDC_MODE_PROMPT_QUESTION, {L"このディスプレイ設定を維持しますか?", L"Keep these display settings?"}},
    {IDC_MODE_PROMPT_KEEP, {L"維持する", L"Keep"}},
    {IDC_MODE_PROMPT_REVERT, {L"元に戻す", L"Revert"}},
};
// Leaves out the countdown line, whose text changes with the seconds and so is not in the table.
const int kModePromptTextsCount = CountOf(kModePromptTexts);
// A format string: both languages must keep exactly one %d, matched by an int. With 10 the English
// line reads "The previous settings return in 10 seconds."
const ItemText kModePromptCountdown = {L"%d 秒後に以前の設定に戻ります。", L"The previous settings return in %d seconds."};
// The 1 is written out and there is no %d, which lets the English use the singular.
const ItemText kModePromptCountdownLastSecond = {L"1 秒後に以前の設定に戻ります。", L"The previous settings return in 1 second."};
// Neither text contains the address; it has to be added below.
const ItemText kSiteAddressNotice = {
    L"管理者の権限で実行中のため、ブラウザーを起動しません。次のアドレスをブラウザーで開いてください。",
    L"The panel runs with administrator rights, so it does not start the browser. Open this address in your browser."};
