// DialogItem answers as GetDlgItem does for every control of the four dialogs, from memory or
// not, never hands back a control that is gone or no longer the dialog's, and keeps every control
// asked for in memory however the window handles fall.
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "resources/core/resource.h"
#include "settings/dialog_items.h"
#include "settings/ui_state.h"
#include "tests/support/panel_harness.h"

namespace {

// Holds DialogItem to GetDlgItem on a live panel. The controls are gathered by enumerating the
// real windows, then asked for repeatedly, and later tests destroy, renumber or move controls or
// rebuild the whole panel between two questions. The fixture opens a panel for each test and
// destroys it afterwards; the dialogs' handles come from UiState and must be read again once a
// panel has been reopened.
struct Child {
    HWND dialog;
    int id;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM lParam) {
    auto* children = reinterpret_cast<std::pair<HWND, std::vector<Child>*>*>(lParam);
    const int id = GetDlgCtrlID(window);
    // EnumChildWindows also visits grandchildren, such as the edit inside a combo box, while
    // GetDlgItem sees direct children only, hence the parent check. Ids of 0 or below are dropped
    // because they do not identify a single control.
    if (GetParent(window) == children->first && id > 0) children->second->push_back({children->first, id});
    return TRUE;
}

std::vector<Child> EveryControlOfThePanel() {
    std::vector<Child> children;
    for (HWND dialog : {UiState.mainDialog, UiState.pages[0], UiState.pages[1], UiState.pages[2]}) {
        std::pair<HWND, std::vector<Child>*> search{dialog, &children};
        // The enumeration finishes before the call returns, so passing the address of a local is
        // sound.
        EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&search));
    }
    return children;
}

class DialogItemsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenPanelForTest()); }
    void TearDown() override { DestroyPanelForTest(); }
};

TEST_F(DialogItemsTest, AnswersAsGetDlgItemForEveryControlAskedAgainAndAgain) {
    const std::vector<Child> children = EveryControlOfThePanel();
    // Without a minimum count, an empty collection would let the loops below pass without
    // comparing anything.
    ASSERT_GT(children.size(), 100u);
    // Later rounds repeat the questions so that answers from memory are compared as well as first
    // lookups.
    for (int round = 0; round < 3; ++round)
        for (const Child& child : children)
            ASSERT_EQ(DialogItem(child.dialog, child.id), GetDlgItem(child.dialog, child.id))
                << "round " << round << ", id " << child.id;
    // 1110 is the display list on the colour page and a check box on the hotkey page.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(DialogItem(UiState.pages[kColorPage], 1110), GetDlgItem(UiState.pages[kColorPage], 1110));
        EXPECT_EQ(DialogItem(UiState.pages[kHotKeyPage], 1110), GetDlgItem(UiState.pages[kHotKeyPage], 1110));
    }
    // The display list belongs to a page, so the main dialog must not find it among its own
    // children.
    EXPECT_EQ(DialogItem(UiState.mainDialog, IDC_COLOR_DISPLAY_LIST), nullptr);
}

TEST_F(DialogItemsTest, AControlThatIsGoneOrRenumberedOrMovedIsNotReturned) {
    const HWND page = UiState.pages[kColorPage];
    const HWND gammaValue = DialogItem(page, IDC_COLOR_GAMMA_VALUE);
    ASSERT_NE(gammaValue, nullptr);
    // The control was looked up just before, so a remembered handle now names a destroyed window.
    DestroyWindow(gammaValue);
    EXPECT_EQ(DialogItem(page, IDC_COLOR_GAMMA_VALUE), nullptr);

    const HWND hueValue = DialogItem(page, IDC_COLOR_HUE_VALUE);
    // The gamma id is free since its control was destroyed, so the renumbered control is its only
    // owner: the old id must fail and the new one must find it.
    SetWindowLongPtrW(hueValue, GWLP_ID, IDC_COLOR_GAMMA_VALUE);
    EXPECT_EQ(DialogItem(page, IDC_COLOR_HUE_VALUE), nullptr);
    EXPECT_EQ(DialogItem(page, IDC_COLOR_GAMMA_VALUE), hueValue);

    const HWND frame = DialogItem(page, IDC_COLOR_FRAME);
    // The handle stays valid and the id unchanged; only the parent differs, so checking those two
    // alone would still return the control.
    SetParent(frame, UiState.pages[kHotKeyPage]);
    EXPECT_EQ(DialogItem(page, IDC_COLOR_FRAME), nullptr);
}

TEST_F(DialogItemsTest, APanelCreatedAgainGetsItsOwnControls) {
    // Looking both up first gives any memory a chance to hold handles of the panel about to be
    // destroyed.
    const HWND oldList = DialogItem(UiState.pages[kColorPage], IDC_COLOR_DISPLAY_LIST);
    const HWND oldApply = DialogItem(UiState.mainDialog, IDC_MAIN_APPLY);
    DestroyPanelForTest();
    ASSERT_TRUE(OpenPanelForTest());
    const HWND list = DialogItem(UiState.pages[kColorPage], IDC_COLOR_DISPLAY_LIST);
    EXPECT_NE(list, oldList);
    EXPECT_EQ(list, GetDlgItem(UiState.pages[kColorPage], IDC_COLOR_DISPLAY_LIST));
    EXPECT_NE(DialogItem(UiState.mainDialog, IDC_MAIN_APPLY), oldApply);
    EXPECT_EQ(DialogItem(UiState.mainDialog, IDC_MAIN_APPLY), GetDlgItem(UiState.mainDialog, IDC_MAIN_APPLY));
}

// Windows with numbered children, as many dialogs with neighbouring ids: the pairs of a panel
// made again and again, and more.
class ManyDialogsTest : public testing::Test {
protected:
    struct Family {
        HWND parent;
        std::vector<HWND> children;  // children[i] has the id kFirstId + i
    };
    static constexpr int kFirstId = 1000;

    void MakeFamilies(int families, int childrenEach) {
        for (int f = 0; f < families; ++f) {
            Family family{CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), {}};
            ASSERT_NE(family.parent, nullptr);
            for (int i = 0; i < childrenEach; ++i) family.children.push_back(MakeChild(family.parent, kFirstId + i));
            families_.push_back(family);
        }
    }
    static HWND MakeChild(HWND parent, int id) {
        return CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    void TearDown() override {
        for (const Family& family : families_) DestroyWindow(family.parent);
    }

    std::vector<Family> families_;
};

// Three hundred pairs, three times the panel's own. Once each has been asked for (twice, so that
// pairs of dialogs that are gone, forgotten on the way, make no difference), a control with the
// same id put before each in its parent's child list changes what GetDlgItem answers but not what
// the memory holds: every answer from memory is the first control.
TEST_F(ManyDialogsTest, EveryPairAskedForIsAnsweredFromMemoryAfterwards) {
    MakeFamilies(12, 25);
    for (int round = 0; round < 2; ++round)
        for (const Family& family : families_)
            for (size_t i = 0; i < family.children.size(); ++i)
                ASSERT_EQ(DialogItem(family.parent, kFirstId + static_cast<int>(i)), family.children[i]);
    for (const Family& family : families_)
        for (size_t i = 0; i < family.children.size(); ++i) {
            const int id = kFirstId + static_cast<int>(i);
            const HWND twin = MakeChild(family.parent, id);
            SetWindowPos(twin, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ASSERT_EQ(GetDlgItem(family.parent, id), twin);
        }
    int lookedUpAgain = 0;
    for (const Family& family : families_)
        for (size_t i = 0; i < family.children.size(); ++i)
            lookedUpAgain += DialogItem(family.parent, kFirstId + static_cast<int>(i)) != family.children[i];
    EXPECT_EQ(lookedUpAgain, 0) << "of " << families_.size() * families_[0].children.size() << " pairs";
}

// Six hundred pairs, more than the memory holds at once: every answer is still GetDlgItem's, in
// every round, while what was remembered is forgotten to make room.
TEST_F(ManyDialogsTest, MorePairsThanTheMemoryHoldsAreStillAnsweredRight) {
    MakeFamilies(24, 25);
    for (int round = 0; round < 3; ++round)
        for (const Family& family : families_)
            for (size_t i = 0; i < family.children.size(); ++i)
                ASSERT_EQ(DialogItem(family.parent, kFirstId + static_cast<int>(i)), family.children[i])
                    << "round " << round;
}

}  // namespace
