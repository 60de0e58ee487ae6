// The baseline rule: a value is left as stored only when the store changed since the baseline
// and the panel's copy did not; and which part of the commit's inputs each value follows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/core/baseline_rule.h"
#include "settings/core/commit_inputs.h"

namespace {

// Crosses every state of the store with every state of the panel, 6 by 3, and expects true in just
// 5 of the 18 pairs: the five changed stores, each with the untouched panel.
TEST(BaselineRule, LeftAsStoredOnlyWhenChangedElsewhereAndNotByTheUser) {
    // A value that is present, of type 3, with four bytes. Each changed row below differs from it
    // in one respect, so that presence, type, content and length are each shown to matter.
    const StoredRaw baseline{true, 3, {1, 2, 3, 4}};
    const struct {
        const char* name;
        StoredRaw now;
        // Whether the row differs from the baseline, written by hand so that the expected answer
        // does not come from the code under test.
        bool storeChanged;
    } stores[] = {
        {"as at the baseline", baseline, false},
        {"deleted", StoredRaw{}, true},
        {"another type", {true, 4, {1, 2, 3, 4}}, true},
        {"another byte", {true, 3, {1, 2, 3, 5}}, true},
        {"shorter", {true, 3, {1, 2, 3}}, true},
        {"longer", {true, 3, {1, 2, 3, 4, 0}}, true},
    };
    // The panel's bytes need not resemble the stored ones: the rule compares the panel with the
    // panel's own baseline, and the store with the store's.
    const std::vector<uint8_t> panelAtBaseline{7, 7};
    const struct {
        const char* name;
        std::vector<uint8_t> panel;
        bool userChanged;
    } panels[] = {
        {"panel as at the baseline", panelAtBaseline, false},
        {"panel changed", {7, 8}, true},
        {"panel emptied", {}, true},
    };
    for (const auto& store : stores)
        for (const auto& panel : panels) {
            SCOPED_TRACE(std::string(store.name) + ", " + panel.name);
            // When both sides changed, the panel's value wins and the answer is false; when the
            // store did not change, there is nothing to leave alone.
            EXPECT_EQ(ChangedOnlyElsewhere({baseline, panelAtBaseline, true, true}, store.now, panel.panel),
                      store.storeChanged && !panel.userChanged);
        }
}

TEST(BaselineRule, TwoAbsentValuesAreTheSameWhateverTheyHeldBefore) {
    // The type and byte left over in the first value are ignored because neither value is present.
    EXPECT_TRUE(SameStored(StoredRaw{false, 3, {1}}, StoredRaw{}));
    // An empty value that exists is still different from none at all, although both have no bytes.
    EXPECT_FALSE(SameStored(StoredRaw{true, 0, {}}, StoredRaw{}));
}

// Too long to read, a value is compared by its type and length.
TEST(BaselineRule, ValuesTooLongToReadAreTheSameOnlyAtTheSameTypeAndLength) {
    // The last field is the length of a value whose bytes were not read, which is why the byte
    // list is empty.
    const StoredRaw unread{true, 3, {}, 70000};
    EXPECT_TRUE(SameStored(unread, StoredRaw{true, 3, {}, 70000}));
    EXPECT_FALSE(SameStored(unread, StoredRaw{true, 3, {}, 70001}));
    EXPECT_FALSE(SameStored(unread, StoredRaw{true, 4, {}, 70000}));
    // Both byte lists are empty and the types agree, so only the missing length tells these two
    // apart.
    EXPECT_FALSE(SameStored(unread, StoredRaw{true, 3, {}}));
}

// Applies one change to a copy of a set of inputs and returns the values whose panel bytes differ
// afterwards. It takes a plain function pointer, so the cases can pass lambdas as long as they
// capture nothing.
std::set<StoreValue> ValuesWhoseBytesChange(void (*change)(CommitInputsRecord&)) {
    CommitInputsRecord before{};
    // Gives the emptied-text case something to clear; with an empty start it would change no
    // bytes.
    before.texts[static_cast<int>(StoreValue::HotKeyText3105)] = L"<Ctrl>F5";
    // Starts at 1 so that both rotation cases, 2 and -1, are real changes.
    before.rotationSelection = 1;
    // The copy is taken after the seeding, so the two records differ by the change alone.
    CommitInputsRecord after = before;
    change(after);
    std::set<StoreValue> changed;
    for (const DriverStoreEntry& entry : kDriverStore)
        if (PanelBytes(entry.id, after) != PanelBytes(entry.id, before)) changed.insert(entry.id);
    return changed;
}

// Each input moves exactly the values it is written to, so that a user's change of one setting
// never counts as a change of another.
TEST(BaselineRule, EachValueFollowsItsOwnInputs) {
    using V = StoreValue;
    const struct {
        const char* name;
        // Must set something other than what ValuesWhoseBytesChange starts from, or no bytes move
        // and the case fails for the wrong reason.
        void (*change)(CommitInputsRecord&);
        // The complete set of values expected to move. It can hold several, as a hue moves both
        // the colour record and the gamma ramp of its display, or none, as with a ramp edited by
        // itself.
        std::set<StoreValue> values;
    } cases[] = {
        {"optimal balloon box", [](CommitInputsRecord& i) { i.checked[static_cast<int>(V::ShowOptimalBalloon)] = true; },
         {V::ShowOptimalBalloon}},
        {"tray icon box", [](CommitInputsRecord& i) { i.checked[static_cast<int>(V::ShowTrayIcon)] = true; }, {V::ShowTrayIcon}},
        {"hotkey switch", [](CommitInputsRecord& i) { i.checked[static_cast<int>(V::HotKeysEnable)] = true; },
         {V::HotKeysEnable}},
        {"a hotkey text", [](CommitInputsRecord& i) { i.texts[static_cast<int>(V::HotKeyText3105)] = L"<Ctrl>F6"; },
         {V::HotKeyText3105}},
        {"a hotkey text emptied", [](CommitInputsRecord& i) { i.texts[static_cast<int>(V::HotKeyText3105)].clear(); },
         {V::HotKeyText3105}},
        {"3D vertical sync", [](CommitInputsRecord& i) { i.settings.settings3D.vSync = 1; }, {V::Default3D}},
        {"first display's hue", [](CommitInputsRecord& i) { i.settings.colorEx[0].hue = 5; },
         {V::ColorExDisplay0, V::GammaDisplay0}},
        {"second display's gamma", [](CommitInputsRecord& i) { i.settings.colorEx[1].gamma[2] = 120; },
         {V::ColorExDisplay1, V::GammaDisplay1}},
        {"a ramp alone (rebuilt from its record)", [](CommitInputsRecord& i) { i.settings.gamma[0].level[3] = 9; }, {}},
        {"DPST level", [](CommitInputsRecord& i) { i.settings.PowerDpstAggressivenessLevel = 4; },
         {V::PowerDpstAggressivenessLevel}},
        {"display mode", [](CommitInputsRecord& i) { i.settings.DisplayDeviceMode = 1; }, {V::DisplayDeviceMode}},
        {"DPST word of the user", [](CommitInputsRecord& i) { i.settings.DCUserPreferencePolicy = 2; },
         {V::DCUserPreferencePolicy}},
        {"DPST word on battery", [](CommitInputsRecord& i) { i.settings.PowerDcPolicy = 2; }, {V::PowerDcPolicy}},
        {"power plan on battery", [](CommitInputsRecord& i) { i.settings.DCPowerPolicyVersion = 0x1000; },
         {V::DCPowerPolicyVersion}},
        {"power plan on mains", [](CommitInputsRecord& i) { i.settings.ACPowerPolicyVersion = 0x1000; },
         {V::ACPowerPolicyVersion}},
        {"scaling", [](CommitInputsRecord& i) { i.settings.Compensation_4070400 = 1; }, {V::Compensation_4070400}},
        {"rotation", [](CommitInputsRecord& i) { i.rotationSelection = 2; },
         {V::DisplaySize, V::RotationConfig, V::RotationX, V::RotationY}},
        {"rotation unselected", [](CommitInputsRecord& i) { i.rotationSelection = -1; },
         {V::DisplaySize, V::RotationConfig, V::RotationX, V::RotationY}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::set<StoreValue> changed = ValuesWhoseBytesChange(c.change);
        // Goes through the whole table rather than comparing the sets at once, so a value that
        // failed to move and one that moved without cause are both reported by name. Each count is
        // 0 or 1.
        for (const DriverStoreEntry& entry : kDriverStore)
            EXPECT_EQ(changed.count(entry.id), c.values.count(entry.id)) << entry.valueName;
    }
}

}  // namespace
