// The label catalogue applied to the four dialogs, in both languages, and the language switch.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

#include "app/core/label_catalogue.h"
#include "app/language.h"
#include "app/page_host.h"
#include "resources/core/resource.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/panel_harness.h"

namespace {

// Applies the label catalogue to a live panel and reads the texts back from controls, list items
// and tabs. One test walks the catalogue tables, one compares chosen texts with literals character
// for character, and the others check what a relabelling does to list contents, selections and the
// visible page. UiState.japaneseUi carries the language: a test either sets it through Apply or
// lets a pick in the language list change it.
std::wstring WideText(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// CB_GETLBTEXT takes no buffer size, so an item must fit in 255 characters and the terminator. An
// index without an item yields CB_ERR and leaves the buffer empty, so an empty result alone does
// not prove that the item exists; the item counts checked further down do.
std::wstring ItemOf(HWND list, int index) {
    wchar_t text[256] = {};
    SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

// The mask has to name TCIF_TEXT for the control to return the text, and cchTextMax tells it the
// size of the buffer. An index without a tab leaves the result empty.
std::wstring TabText(int index) {
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(UiState.pageTab, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
    return text;
}

// kPages is indexed by the LabelDialog value and must keep that enum's order. The -1 in slot 0 is
// a filler for Main, which takes the other branch and is looked up on the main dialog.
HWND LabelWindow(const LabelText& label) {
    static const int kPages[] = {-1, kColorPage, kHotKeyPage, kSystemInfoPage};
    return label.dialog == LabelDialog::Main ? MainItem(label.controlId)
                                             : PageItem(kPages[static_cast<int>(label.dialog)], label.controlId);
}

class LanguageTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenPanelForTest()); }
    void TearDown() override { DestroyPanelForTest(); }

    // ApplyLanguage receives just the window, so the flag must be set before the call.
    static void Apply(bool japanese) {
        UiState.japaneseUi = japanese;
        ApplyLanguage(UiState.mainDialog);
    }
};

TEST_F(LanguageTest, EveryCataloguedLabelGetsItsTextInBothLanguages) {
    // Both passes run on the same panel, so a label that the English pass skipped would still show
    // its Japanese text and fail.
    for (bool japanese : {true, false}) {
        Apply(japanese);
        for (const LabelText* table : {kLabelsBeforeDisplayModes, kLabelsAfterDisplayModes}) {
            // The loop variable is a plain pointer without a length, so the count is chosen by
            // comparing it with the table's address.
            const int count = table == kLabelsBeforeDisplayModes ? kLabelsBeforeDisplayModesCount
                                                                 : kLabelsAfterDisplayModesCount;
            for (int i = 0; i < count; ++i) {
                const HWND window = LabelWindow(table[i]);
                ASSERT_NE(window, nullptr) << table[i].controlId;
                EXPECT_EQ(WideText(window), japanese ? table[i].japanese : table[i].english) << table[i].controlId;
                // The comparison above would also pass for a catalogue entry that is itself empty;
                // this check catches that.
                EXPECT_FALSE(WideText(window).empty()) << table[i].controlId << " kept its empty template text";
            }
        }
        for (int i = 0; i < kPageCount; ++i) EXPECT_EQ(TabText(i), japanese ? kTabTexts[i].japanese : kTabTexts[i].english);
    }
}

TEST_F(LanguageTest, ExactTextsOfEachKind) {
    Apply(false);
    EXPECT_EQ(WideText(MainItem(IDC_MAIN_APPLY)), L"Apply");
    EXPECT_EQ(WideText(MainItem(IDC_MAIN_ROTATION_LABEL)), L"Rotete");
    EXPECT_EQ(WideText(MainItem(IDC_MAIN_VERTEX_PROCESSING_LABEL)), L"Vertex processingy*");
    EXPECT_EQ(WideText(PageItem(kHotKeyPage, IDC_HOTKEY_OPTIMAL_BALLOON_CHECK)), L"Optimal Resolusion Baloon Nofitication");
    EXPECT_EQ(WideText(PageItem(kHotKeyPage, IDC_HOTKEY_PANEL_FITTING_LABEL)), L"Enabled/Disabled Panel\nFitting");
    EXPECT_EQ(WideText(PageItem(kHotKeyPage, IDC_HOTKEY_STANDARD_LABEL)), L"Standard");
    EXPECT_EQ(WideText(PageItem(kColorPage, IDC_COLOR_HUE_CAPTION)), L"Heu");
    EXPECT_EQ(WideText(MainItem(IDC_MAIN_OK)), L"OK");
    EXPECT_EQ(WideText(MainItem(IDC_MAIN_CANCEL)), L"Cancel");
    EXPECT_EQ(WideText(MainItem(IDC_MAIN_PROFILE_SAVE)), L"保存") << "the disabled buttons keep their Japanese texts";
    EXPECT_EQ(WideText(MainItem(IDC_MAIN_PROFILE_RENAME)), L"名前の変更");
    EXPECT_EQ(ItemOf(UiState.presetCombo, 1), L"Valance");
    EXPECT_EQ(ItemOf(MainItem(IDC_MAIN_ANISOTROPY_LIST), 4), L"16x");
    // The empty item keeps its place in the list, so that Clone Display stays at index 2. The
    // Japanese half expects the same gap.
    EXPECT_EQ(ItemOf(PageItem(kHotKeyPage, IDC_HOTKEY_DISPLAY_MODE_LIST), 1), L"");
    EXPECT_EQ(ItemOf(PageItem(kHotKeyPage, IDC_HOTKEY_DISPLAY_MODE_LIST), 2), L"Clone Display");
    EXPECT_EQ(TabText(1), L"HotKey");

    Apply(true);
    EXPECT_EQ(WideText(MainItem(IDC_MAIN_APPLY)), L"適用");
    EXPECT_EQ(WideText(MainItem(IDC_MAIN_VISIT_SITE)), L"サイトへ訪問 (((･ω･)");
    EXPECT_EQ(WideText(PageItem(kHotKeyPage, IDC_HOTKEY_OPEN_PANEL_LABEL)), L"ヴヴズ®グラフィック/メディ\nア･コントロール・パネルを開く");
    EXPECT_EQ(ItemOf(PageItem(kColorPage, IDC_COLOR_DISPLAY_LIST), 0), L"ディスプレイ\xFF11");  // full-width 1
    EXPECT_EQ(ItemOf(MainItem(IDC_MAIN_ANISOTROPY_LIST), 1), L"2x");
    EXPECT_EQ(ItemOf(PageItem(kHotKeyPage, IDC_HOTKEY_DISPLAY_MODE_LIST), 1), L"");
    EXPECT_EQ(WideText(PageItem(kSystemInfoPage, IDC_SYSINFO_FRAME)), L"システム情報");
    EXPECT_EQ(TabText(0), L"色設定");
    EXPECT_EQ(WideText(MainItem(IDC_MAIN_OK)), L"OK");
}

TEST_F(LanguageTest, ListsAreRefilledWithTheirItemCountsAndTheViewListsReturnToTheFirstItem) {
    // A selection of -1 is CB_ERR: after the refill these lists have no selected item. The handles
    // can be collected before Apply because a refill changes the items and not the windows.
    const struct {
        HWND list;
        LRESULT count;
        LRESULT selection;
    } lists[] = {
        {MainItem(IDC_MAIN_POWER_SOURCE_LIST), 2, 0}, {UiState.presetCombo, 3, -1},
        {MainItem(IDC_MAIN_ROTATION_LIST), 4, -1},    {MainItem(IDC_MAIN_ANISOTROPY_LIST), 5, -1},
        {MainItem(IDC_MAIN_SCALING_LIST), 4, -1},     {PageItem(kColorPage, IDC_COLOR_DISPLAY_LIST), 2, 0},
        {PageItem(kColorPage, IDC_COLOR_CHANNEL_LIST), 4, 0},
        {PageItem(kHotKeyPage, IDC_HOTKEY_DISPLAY_MODE_LIST), 4, -1},
        {MainItem(IDC_MAIN_LANGUAGE_LIST), 2, 0},
    };
    // Two lists are moved off their first item beforehand; otherwise a selection of 0 afterwards
    // could simply be the old one.
    SendMessageW(PageItem(kColorPage, IDC_COLOR_CHANNEL_LIST), CB_SETCURSEL, 3, 0);
    SendMessageW(MainItem(IDC_MAIN_POWER_SOURCE_LIST), CB_SETCURSEL, 1, 0);
    Apply(false);
    for (const auto& list : lists) {
        EXPECT_EQ(SendMessageW(list.list, CB_GETCOUNT, 0, 0), list.count) << GetDlgCtrlID(list.list);
        EXPECT_EQ(SendMessageW(list.list, CB_GETCURSEL, 0, 0), list.selection) << GetDlgCtrlID(list.list);
    }
}

TEST_F(LanguageTest, SwitchingRelabelsShowsTheColourPageAndKeepsTheModeLists) {
    // Read before either switch and compared after both, so a refill of the resolution list that
    // lost its selection would show.
    const LRESULT resolution = SendMessageW(MainItem(IDC_MAIN_RESOLUTION_LIST), CB_GETCURSEL, 0, 0);
    // Starting from another page makes the return to the colour page visible.
    ShowPage(kSystemInfoPage);
    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 0);
    EXPECT_TRUE(UiState.japaneseUi);
    EXPECT_EQ(WideText(MainItem(IDC_MAIN_APPLY)), L"適用");
    EXPECT_TRUE(HasVisibleStyle(UiState.pages[kColorPage]));
    EXPECT_FALSE(HasVisibleStyle(UiState.pages[kSystemInfoPage]));
    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 1);
    EXPECT_FALSE(UiState.japaneseUi);
    EXPECT_EQ(WideText(MainItem(IDC_MAIN_APPLY)), L"Apply");
    EXPECT_EQ(SendMessageW(MainItem(IDC_MAIN_RESOLUTION_LIST), CB_GETCURSEL, 0, 0), resolution);
    EXPECT_EQ(SendMessageW(MainItem(IDC_MAIN_LANGUAGE_LIST), CB_GETCURSEL, 0, 0), 1) << "shows the user's last pick";
}

}  // namespace
