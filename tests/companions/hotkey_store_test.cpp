// The hotkey switch and texts between the redirected store and the hotkey page: the load rules
// through LoadSettings, the store rules through the commit's two steps.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/commit_inputs_take.h"
#include "app/settings_load.h"
#include "companions/core/hotkey_table.h"
#include "companions/hotkey_store.h"
#include "resources/core/resource.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/panel_harness.h"
#include "tests/support/store_seed.h"

namespace {

// Each test gets a panel of its own, opened before the test seeds the store, so seeded values
// reach the edits only through Load. The way back needs TakeInputs before StoreHotKeyTexts or
// StoreHotKeySwitch: an edit changed after TakeInputs is not part of what they store.
class HotKeyStoreTest : public testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body, so no test looks up controls on
    // a panel that did not open.
    void SetUp() override { ASSERT_TRUE(OpenPanelForTest()); }
    void TearDown() override { DestroyPanelForTest(); }

    static void Load() { LoadSettings(UiState.mainDialog); }
    // What a commit does first: the steps store what the controls held then.
    static void TakeInputs() { TakeCommitInputs(UiState.mainDialog, CommitInputs); }
};

HWND Edit(int row) { return PageItem(kHotKeyPage, kHotKeyRows[row].editId); }

std::wstring EditText(int row) {
    // The length leaves out the terminating zero, but GetWindowTextW counts it in the buffer size.
    // "F9" needs a buffer of 3 and is cut back to 2 afterwards; an empty edit still gets one unit,
    // so &text[0] is valid.
    const int length = GetWindowTextLengthW(Edit(row));
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(Edit(row), &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

TEST_F(HotKeyStoreTest, AnEmptyResourcesKeyGivesTheDefaultsAndNoTouch) {
    SeedKey(kHotKeyRows[0].value);
    Load();
    for (int row = 0; row < kHotKeyCount; ++row) EXPECT_EQ(EditText(row), kHotKeyRows[row].defaultText) << row;
    // The load fills the edits itself, and that must not count as a change by the user.
    EXPECT_FALSE(UiState.hotkeysChanged);
}

// As a missing value does: the commit then has no text of the user's to store, so with the
// driver installed it neither makes the key nor writes an empty text the user never typed.
TEST_F(HotKeyStoreTest, AMissingResourcesKeyShowsTheDefaultsAndIsNotMadeForThem) {
    // Seeding a value from elsewhere in the store leaves the hotkey key absent, which the last
    // check relies on.
    SeedKey(StoreValue::ColorExDisplay0);
    // The stale text and the raised flag give the load something to undo; without them the checks
    // could pass on what opening the panel had left.
    SetWindowTextW(Edit(2), L"earlier");
    UiState.hotkeysChanged = true;
    Load();
    for (int row = 0; row < kHotKeyCount; ++row) EXPECT_EQ(EditText(row), kHotKeyRows[row].defaultText) << row;
    EXPECT_FALSE(UiState.hotkeysChanged) << "the load clears the flag whether or not the key opened";
    TakeInputs();
    StoreHotKeyTexts();
    EXPECT_FALSE(KeyExists(kHotKeyRows[0].value));
}

// No data and a leading zero unit both fall back to the default. The odd case holds 5 bytes: four
// for F9 and one that completes no unit and is dropped.
TEST_F(HotKeyStoreTest, StoredTextsOfEveryShape) {
    const std::wstring forty(40, L'q');
    const std::wstring threeHundred = std::wstring(200, L'x') + std::wstring(100, L'y');
    const struct {
        const char* name;
        Bytes stored;
        std::wstring shown;
    } cases[] = {
        {"a stored text", TextBytes(L"<Ctrl><Shift>F1"), L"<Ctrl><Shift>F1"},
        {"empty", {}, kHotKeyRows[0].defaultText},
        {"starts with a zero unit", TextBytes(std::wstring(1, L'\0') + L"abc"), kHotKeyRows[0].defaultText},
        {"32 characters", TextBytes(std::wstring(32, L'w')), std::wstring(32, L'w')},
        {"40 characters", TextBytes(forty), forty},
        {"300 characters", TextBytes(threeHundred), threeHundred},
        {"odd byte count", [] { Bytes b = TextBytes(L"F9"); b.push_back(0x41); return b; }(), L"F9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeedValue(kHotKeyRows[0].value, REG_SZ, c.stored);
        Load();
        EXPECT_EQ(EditText(0), c.shown);
        // Row 1 has no stored value, so it must keep its default whatever row 0 holds.
        EXPECT_EQ(EditText(1), kHotKeyRows[1].defaultText);
        EXPECT_FALSE(UiState.hotkeysChanged);
    }
}

TEST_F(HotKeyStoreTest, ALongStoredTextIsWrittenBackUnchanged) {
    const std::wstring forty = L"<Ctrl><Alt><Shift><Win>F1 and more text";
    ASSERT_EQ(forty.size(), 39u);
    const std::wstring text = forty + L"!";
    SeedText(kHotKeyRows[3].value, text);
    Load();
    TakeInputs();
    StoreHotKeyTexts();
    const StoredValue stored = ReadStored(kHotKeyRows[3].value);
    EXPECT_TRUE(stored.present);
    EXPECT_EQ(stored.data, TextBytes(text));
}

// count units in a long cycle with accented and kana letters among them, so that a text cut,
// shifted or narrowed to bytes anywhere differs from it.
std::wstring Varied(size_t count) {
    // A hex escape takes in every hex digit that follows it, so the character after \x30AB must
    // not be one; the exclamation mark ends it.
    static const wchar_t kUnits[] = L"<Ctrl><Alt>F1 \x00E9\x00DF\x3042\x30AB!+-_=[]{};:'\",./?0123456789"
                                    L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The 1 taken off is the literal's terminating zero, which would otherwise end the text early
    // in the edit. The cycle is 97 units, so a text that wrongly started over at unit 256 would
    // show: 256 % 97 is 62, an "r" and not the opening "<".
    constexpr size_t kCycle = sizeof kUnits / sizeof kUnits[0] - 1;
    std::wstring text(count, L'\0');
    for (size_t i = 0; i < count; ++i) text[i] = kUnits[i % kCycle];
    return text;
}

// The lengths fall on both sides of 32, 256 and 30000, so that a limit off by one fails at one
// length and not at its neighbour.
constexpr size_t kTextLengths[] = {31, 32, 255, 256, 257, 1000, 30000, 30001, 40000};

TEST_F(HotKeyStoreTest, StoredTextsOfAnyLengthAreShownWholeAndWrittenBackUnchanged) {
    for (const size_t length : kTextLengths) {
        SCOPED_TRACE(length);
        const std::wstring text = Varied(length);
        SeedText(kHotKeyRows[2].value, text);
        Load();
        // Sizes and a plain equality, so that a failure does not print tens of thousands of units.
        const std::wstring shown = EditText(2);
        EXPECT_EQ(shown.size(), length);
        EXPECT_TRUE(shown == text);
        EXPECT_FALSE(UiState.hotkeysChanged);
        TakeInputs();
        StoreHotKeyTexts();
        const StoredValue stored = ReadStored(kHotKeyRows[2].value);
        EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
        // Two bytes a unit and no terminating zero: 257 units are 514 bytes.
        EXPECT_EQ(stored.data.size(), 2 * length);
        EXPECT_TRUE(stored.data == TextBytes(text));
        EXPECT_EQ(EditText(1), kHotKeyRows[1].defaultText);
    }
}

// A stored text longer than an edit's own limit on typing must still take the user's keys.
TEST_F(HotKeyStoreTest, ALongStoredTextTakesTypedCharacters) {
    for (const size_t length : kTextLengths) {
        SCOPED_TRACE(length);
        const std::wstring text = Varied(length);
        SeedText(kHotKeyRows[6].value, text);
        Load();
        const HWND edit = Edit(6);
        // An empty selection at the end puts the caret there, so the typed character is appended
        // and replaces nothing.
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
        // WM_CHAR goes through the edit's typing limit, which SetWindowTextW would bypass.
        SendMessageW(edit, WM_CHAR, L'#', 0);
        EXPECT_TRUE(UiState.hotkeysChanged);
        TakeInputs();
        StoreHotKeyTexts();
        const Bytes stored = ReadStored(kHotKeyRows[6].value).data;
        EXPECT_EQ(stored.size(), 2 * (length + 1));
        EXPECT_TRUE(stored == TextBytes(text + L"#"));
    }
}

// Only the exact default deletes the value. The comparison heeds case, so the lower-case default
// is stored as a text of its own, and an empty text is stored as a value with no data.
TEST_F(HotKeyStoreTest, TheStoreRulesWriteOrDelete) {
    const struct {
        const char* name;
        std::wstring text;
        bool present;
        Bytes stored;
    } cases[] = {
        {"default", kHotKeyRows[0].defaultText, false, {}},
        {"another key", L"<Ctrl><Alt>F2", true, TextBytes(L"<Ctrl><Alt>F2")},
        {"empty", L"", true, {}},
        {"default in lower case", L"<ctrl><alt>f1", true, TextBytes(L"<ctrl><alt>f1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier value is there each time, so the default case has something to delete and the
        // others something to replace.
        SeedText(kHotKeyRows[0].value, L"earlier");
        Load();
        SetWindowTextW(Edit(0), c.text.c_str());
        TakeInputs();
        StoreHotKeyTexts();
        const StoredValue stored = ReadStored(kHotKeyRows[0].value);
        EXPECT_EQ(stored.present, c.present);
        if (c.present) {
            EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
            EXPECT_EQ(stored.data, c.stored);
        }
    }
    // 13 units of two bytes each: the expected bytes carry no terminating zero.
    EXPECT_EQ(TextBytes(L"<Ctrl><Alt>F2").size(), 26u);
}

TEST_F(HotKeyStoreTest, AClearedEditIsStoredEmptyAndLoadsAsTheDefault) {
    SeedKey(kHotKeyRows[0].value);
    SetWindowTextW(Edit(4), L"");
    TakeInputs();
    StoreHotKeyTexts();
    // Empty data loads like a missing value, so a cleared edit does not stay blank after a reload.
    Load();
    EXPECT_EQ(EditText(4), kHotKeyRows[4].defaultText);
}

TEST_F(HotKeyStoreTest, TheSwitchEnablesTheEditsAndLabelsAndIsStoredAsADword) {
    const struct {
        uint32_t enable;
        bool on;
    } cases[] = {{0, false}, {1, true}, {0x100, true}};
    // 0x100 has a zero low byte, so it counts as on only if the whole DWORD is tested. It is
    // stored back as 1, not as 0x100.
    for (const auto& c : cases) {
        SeedScalar(StoreValue::HotKeysEnable, c.enable, REG_DWORD);
        Load();
        EXPECT_EQ(IsChecked(PageItem(kHotKeyPage, IDC_HOTKEY_ENABLE_CHECK)), c.on) << c.enable;
        for (const HotKeyRow& row : kHotKeyRows) {
            // IsWindowEnabled promises only a nonzero value, so it is made a bool before the
            // comparison.
            EXPECT_EQ(IsWindowEnabled(PageItem(kHotKeyPage, row.editId)) != FALSE, c.on) << row.editId;
            EXPECT_EQ(IsWindowEnabled(PageItem(kHotKeyPage, row.labelId)) != FALSE, c.on) << row.labelId;
        }
        TakeInputs();
        StoreHotKeySwitch();
        const StoredValue stored = ReadStored(StoreValue::HotKeysEnable);
        EXPECT_EQ(stored.type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(stored.data, LittleEndian(c.on ? 1 : 0));
    }
}

TEST_F(HotKeyStoreTest, ClickingIntoAnEditMarksTheTextsChanged) {
    SeedKey(kHotKeyRows[0].value);
    Load();
    // This rules out a flag that was already up before the focus moved.
    ASSERT_FALSE(UiState.hotkeysChanged);
    // Focus alone raises the flag, with nothing typed: a raised flag does not prove that a text
    // differs from the stored one.
    SetFocus(Edit(5));
    EXPECT_TRUE(UiState.hotkeysChanged);
}

}  // namespace
