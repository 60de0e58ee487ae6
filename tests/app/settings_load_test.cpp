// LoadSettings against store contents of every shape: what each read leaves in the working copy
// and the controls. Each case seeds the redirected store and runs the load on the open panel.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <vector>

#include "app/settings_load.h"
#include "colour/core/store_coverage.h"
#include "display/core/rotation_scaling.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/core/record_codec.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_harness.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/store_seed.h"

namespace {

// Seeds the redirected registry store, runs the load on an open panel, then compares the working
// records, their saved copies, the StoreCoverage flags and the controls with what that store
// content should leave. DriverSettings, StoreCoverage and UiState are globals that outlive a
// single load, so a case sets its starting values after seeding and before loading. Most tests
// call the load directly; the later ones also reach it by picking a language, which reloads the
// settings as a user would. Removing a key makes the open fail, while seeding a bare key makes it
// succeed with the value missing, and the tests rely on that difference.
class LoadTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body but still call TearDown, so the
        // teardown also runs after a panel that did not open.
        ASSERT_TRUE(OpenPanelForTest());
        // Creates the key without a record in it, so each test starts with a Device0 that opens
        // but has nothing to read.
        SeedKey(StoreValue::ColorExDisplay0);
    }
    void TearDown() override { DestroyPanelForTest(); }

    static void Load() { LoadSettings(UiState.mainDialog); }
};

// The length copied comes from the vector, not from the buffer, so bytes must hold exactly
// kColorExRecordSize bytes. The callers build it with that size.
void SetColorExBytes(ColorExRecord& record, const Bytes& bytes) {
    uint8_t raw[kColorExRecordSize];
    std::copy(bytes.begin(), bytes.end(), raw);
    record = DecodeColorEx(raw);
}

// Same precondition as for the colour record: exactly kGammaRampSize bytes.
void SetRampBytes(GammaRamp& ramp, const Bytes& bytes) {
    uint8_t raw[kGammaRampSize];
    std::copy(bytes.begin(), bytes.end(), raw);
    ramp = DecodeGammaRamp(raw);
}

// A scalar counts as read when four bytes arrive, whatever the registry type: REG_DWORD 0x4000
// loads like REG_BINARY. Missing, shorter and longer values give 0 rather than the earlier value,
// unlike the colour records below.
TEST_F(LoadTest, Device0ScalarsTakeOnlyAReadOfExactlyFourBytes) {
    DriverSettingsRecord& s = DriverSettings;
    const struct {
        StoreValue value;
        // Returns a reference so that one accessor serves both to plant the starting value and to
        // read the result. The casts give fields of another declared type the same uint32_t view.
        std::function<uint32_t&()> field;
    } scalars[] = {
        {StoreValue::PowerDpstAggressivenessLevel, [&]() -> uint32_t& { return reinterpret_cast<uint32_t&>(s.PowerDpstAggressivenessLevel); }},
        {StoreValue::DisplayDeviceMode, [&]() -> uint32_t& { return reinterpret_cast<uint32_t&>(s.DisplayDeviceMode); }},
        {StoreValue::DCUserPreferencePolicy, [&]() -> uint32_t& { return s.DCUserPreferencePolicy; }},
        {StoreValue::PowerDcPolicy, [&]() -> uint32_t& { return s.PowerDcPolicy; }},
        {StoreValue::DCPowerPolicyVersion, [&]() -> uint32_t& { return s.DCPowerPolicyVersion; }},
        {StoreValue::ACPowerPolicyVersion, [&]() -> uint32_t& { return s.ACPowerPolicyVersion; }},
        {StoreValue::Compensation_4070400, [&]() -> uint32_t& { return s.Compensation_4070400; }},
    };
    const struct {
        const char* name;
        bool present;
        DWORD type;
        Bytes stored;
        uint32_t loaded;
    } shapes[] = {
        {"missing", false, REG_BINARY, {}, 0},
        {"2 bytes", true, REG_BINARY, {4, 0}, 0},
        {"4 bytes", true, REG_BINARY, LittleEndian(0x00012004), 0x00012004},
        {"8 bytes", true, REG_BINARY, Pattern(8, 4), 0},
        {"REG_DWORD", true, REG_DWORD, LittleEndian(0x4000), 0x4000},
    };
    for (const auto& scalar : scalars) {
        for (const auto& shape : shapes) {
            SCOPED_TRACE(StoreEntryFor(scalar.value).valueName);
            SCOPED_TRACE(shape.name);
            // Dropping the whole key clears what the previous shape stored; seeding it again keeps
            // the "missing" shape a missing value rather than a key that fails to open.
            RemoveKey(scalar.value);
            SeedKey(scalar.value);
            if (shape.present) SeedValue(scalar.value, shape.type, shape.stored);
            // 77 is none of the expected results, so a field that ends at 0 proves that the load
            // wrote it.
            scalar.field() = 77;
            Load();
            EXPECT_EQ(scalar.field(), shape.loaded);
        }
    }
}

// A short record overlays its leading bytes on the working copy, an overlong one changes nothing,
// and only an exact length makes the slot writable.
TEST_F(LoadTest, ColourRecordsAndRampsKeepWhatWasNotRead) {
    DriverSettingsRecord& s = DriverSettings;
    const struct {
        StoreValue value;
        size_t size;
        std::function<Bytes()> working;
        std::function<Bytes()> saved;
        std::function<void(const Bytes&)> set;
        // A pointer, so that each check sees the flag as the latest load left it and not as it was
        // when the table was built.
        const bool* writable;
    } records[] = {
        {StoreValue::ColorExDisplay0, kColorExRecordSize, [&] { return ColorExBytes(s.colorEx[0]); },
         [&] { return ColorExBytes(s.colorExSaved[0]); }, [&](const Bytes& b) { SetColorExBytes(s.colorEx[0], b); },
         &StoreCoverage.colorExWritable[0]},
        {StoreValue::GammaDisplay0, kGammaRampSize, [&] { return RampBytes(s.gamma[0]); },
         [&] { return RampBytes(s.gammaSaved[0]); }, [&](const Bytes& b) { SetRampBytes(s.gamma[0], b); },
         &StoreCoverage.gammaWritable[0]},
        {StoreValue::ColorExDisplay1, kColorExRecordSize, [&] { return ColorExBytes(s.colorEx[1]); },
         [&] { return ColorExBytes(s.colorExSaved[1]); }, [&](const Bytes& b) { SetColorExBytes(s.colorEx[1], b); },
         &StoreCoverage.colorExWritable[1]},
        {StoreValue::GammaDisplay1, kGammaRampSize, [&] { return RampBytes(s.gamma[1]); },
         [&] { return RampBytes(s.gammaSaved[1]); }, [&](const Bytes& b) { SetRampBytes(s.gamma[1], b); },
         &StoreCoverage.gammaWritable[1]},
    };
    for (const auto& record : records) {
        // The two patterns start from different values, so a loaded byte shows whether it came
        // from memory or from the store.
        const Bytes before = Pattern(record.size, 0x80);
        const Bytes exact = Pattern(record.size, 3);
        Bytes shortened = before;
        // Expected result of a 20-byte read: bytes 0 to 19 from the store, the rest still from
        // before.
        std::copy(exact.begin(), exact.begin() + 20, shortened.begin());
        const struct {
            const char* name;
            bool present;
            size_t storedLength;
            Bytes loaded;
            bool readInFull;
        } shapes[] = {
            {"missing", false, 0, before, false},
            {"short", true, 20, shortened, false},
            {"long", true, record.size + 4, before, false},
            {"exact", true, record.size, exact, true},
        };
        for (const auto& shape : shapes) {
            SCOPED_TRACE(StoreEntryFor(record.value).valueName);
            SCOPED_TRACE(shape.name);
            RemoveKey(record.value);
            SeedKey(record.value);
            // Relies on Pattern giving the same leading bytes for every length, so the 20 stored
            // bytes equal the first 20 of exact.
            if (shape.present) SeedValue(record.value, REG_BINARY, Pattern(shape.storedLength, 3));
            record.set(before);
            Load();
            EXPECT_EQ(record.working(), shape.loaded);
            EXPECT_EQ(record.saved(), shape.loaded) << "the saved copy is retaken from what the record holds";
            // The short read changes 20 bytes of the record and must still leave the slot
            // unwritable.
            EXPECT_EQ(*record.writable, shape.readInFull);
        }
    }
}

TEST_F(LoadTest, WithoutDevice0EverythingOfItKeepsItsEarlierValue) {
    const ColorExRecord stored = UniformRecord(150, 10, 60);
    SeedValue(StoreValue::ColorExDisplay0, REG_BINARY, ColorExBytes(stored));
    SeedScalar(StoreValue::PowerDpstAggressivenessLevel, 4);
    SeedScalar(StoreValue::PowerDcPolicy, 2);
    SeedScalar(StoreValue::Compensation_4070400, 1);
    Load();
    // Compensation 1 selects entry 1. This baseline shows that the -1 expected further down comes
    // from the second load.
    EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_SCALING_LIST)), 1);
    RemoveKey(StoreValue::ColorExDisplay0);
    // Written straight to memory, not through a slider, so the slot gets no user's mark that would
    // keep it writable. 300 also differs from the stored gamma of 150.
    DriverSettings.colorEx[0] = UniformRecord(300, 0, 50);
    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 0);
    // With Device0 closed the saved copy is not retaken: it still holds 150 while the working copy
    // holds 300.
    EXPECT_EQ(ColorExBytes(DriverSettings.colorExSaved[0]), ColorExBytes(stored));
    EXPECT_EQ(DriverSettings.colorEx[0].gamma[0], 300);
    EXPECT_FALSE(StoreCoverage.colorExWritable[0]);
    EXPECT_EQ(DriverSettings.Compensation_4070400, 1u);
    EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_ROTATION_LIST)), -1);
    // The compensation value survives at 1, yet both lists end with no selection.
    EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_SCALING_LIST)), -1);
    // Level 4 from the first load stands at slider position 3, and policy 2 keeps the box ticked.
    EXPECT_EQ(SendMessageW(UiState.dpstSlider, TBM_GETPOS, 0, 0), 3);
    EXPECT_TRUE(IsChecked(MainItem(IDC_MAIN_DPST_CHECK)));
}

TEST_F(LoadTest, A3DRecordReplacesOnlyTheFieldsItHolds) {
    const Settings3D before{3, 2, 2, 16, 2};
    // Two little-endian words of 1, enough for mode and vertexProcessing. The other three fields
    // must stay at 2, 16 and 2.
    Bytes shortened = LittleEndian(1);
    const Bytes second = LittleEndian(1);
    shortened.insert(shortened.end(), second.begin(), second.end());
    const struct {
        const char* name;
        bool present;
        Bytes stored;
        Settings3D loaded;
    } shapes[] = {
        {"missing", false, {}, before},
        {"8 bytes", true, shortened, {1, 1, 2, 16, 2}},
        {"24 bytes", true, Pattern(24, 1), before},
        {"exact", true, Settings3DBytes({2, 1, 0, 8, 1}), {2, 1, 0, 8, 1}},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        RemoveKey(StoreValue::Default3D);
        SeedKey(StoreValue::Default3D);
        if (shape.present) SeedValue(StoreValue::Default3D, REG_BINARY, shape.stored);
        DriverSettings.settings3D = before;
        Load();
        const Settings3D& got = DriverSettings.settings3D;
        EXPECT_EQ(got.mode, shape.loaded.mode);
        EXPECT_EQ(got.vertexProcessing, shape.loaded.vertexProcessing);
        EXPECT_EQ(got.textureQuality, shape.loaded.textureQuality);
        EXPECT_EQ(got.anisotropy, shape.loaded.anisotropy);
        EXPECT_EQ(got.vSync, shape.loaded.vSync);
    }
}

TEST_F(LoadTest, EachFlagStartsFromAClearedBuffer) {
    const int boxes[] = {IDC_HOTKEY_OPTIMAL_BALLOON_CHECK, IDC_HOTKEY_BALLOON_CHECK, IDC_HOTKEY_TRAY_ICON_CHECK,
                         IDC_HOTKEY_PROFILE_WARNING_CHECK, IDC_HOTKEY_ENABLE_CHECK};
    // Same order as boxes and as expected below; the checks pair them by index.
    const StoreValue values[] = {StoreValue::ShowOptimalBalloon, StoreValue::ShowGraphicsBalloon, StoreValue::ShowTrayIcon,
                                 StoreValue::IsWarningEnabled, StoreValue::HotKeysEnable};
    for (StoreValue value : values) SeedScalar(value, 1, REG_DWORD);
    Load();
    for (int box : boxes) EXPECT_TRUE(IsChecked(PageItem(kHotKeyPage, box))) << box;

    // Each missing or unreadable flag follows a set one: none of them may repeat its value.
    RemoveKey(StoreValue::ShowOptimalBalloon);
    SeedScalar(StoreValue::ShowOptimalBalloon, 1, REG_DWORD);
    SeedKey(StoreValue::ShowGraphicsBalloon);
    // Two bytes fill only the low part of the cleared buffer, which then reads as 1, so a short
    // flag still counts as set.
    SeedValue(StoreValue::ShowTrayIcon, REG_BINARY, {1, 0});
    // Eight bytes do not fit the flag's buffer, so the box ends unticked although the bytes stored
    // are not zero.
    SeedValue(StoreValue::IsWarningEnabled, REG_DWORD, Pattern(8, 1));
    RemoveKey(StoreValue::HotKeysEnable);
    SeedKey(StoreValue::HotKeysEnable);
    Load();
    const bool expected[] = {true, false, true, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(IsChecked(PageItem(kHotKeyPage, boxes[i])), expected[i]) << boxes[i];
    EXPECT_FALSE(IsWindowEnabled(PageItem(kHotKeyPage, IDC_HOTKEY_PC_MONITOR_EDIT)));

    // A key that does not open leaves its boxes as they are.
    for (StoreValue value : values) RemoveKey(value);
    Load();
    // expected mixes ticked and unticked boxes, so a load that cleared or set them all would be
    // noticed.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(IsChecked(PageItem(kHotKeyPage, boxes[i])), expected[i]) << boxes[i];
}

TEST_F(LoadTest, DpstSliderAndCheckFollowTheLoadedValues) {
    // The position is the level less one, held within 0 to 5: 4 gives 3, 9 gives 5, and a missing
    // level or 0x80000000 gives 0. The box follows bit 1 of the policy: set in 2 and 3, clear in 1
    // and in 0xFFFFFFFD.
    const struct {
        bool levelPresent;
        uint32_t level;
        uint32_t dcPolicy;
        LRESULT position;
        bool checked;
    } cases[] = {{false, 0, 2, 0, true}, {true, 4, 1, 3, false}, {true, 9, 3, 5, true}, {true, 0x80000000u, 0xFFFFFFFDu, 0, false}};
    for (const auto& c : cases) {
        RemoveKey(StoreValue::ColorExDisplay0);
        if (c.levelPresent) SeedScalar(StoreValue::PowerDpstAggressivenessLevel, c.level);
        SeedScalar(StoreValue::PowerDcPolicy, c.dcPolicy);
        Load();
        EXPECT_EQ(SendMessageW(UiState.dpstSlider, TBM_GETPOS, 0, 0), c.position) << c.level;
        EXPECT_EQ(IsChecked(MainItem(IDC_MAIN_DPST_CHECK)), c.checked) << c.dcPolicy;
    }
}

// The rotation entry depends on the code and the size together: code 2 gives entry 1 with the
// portrait size but entry 2 with size 0. Compensation 4, 2 and 1 select scaling entries 2, 0 and
// 1; 3 and 0 both select entry 3 with the list disabled.
TEST_F(LoadTest, RotationNeedsAWholeRotationCodeAndScalingFollowsCompensation) {
    const uint32_t portrait = DisplaySizeValue(768, 1024);
    const struct {
        const char* name;
        Bytes config;
        uint32_t compensation;
        long rotation;
        long scaling;
        bool scalingEnabled;
    } cases[] = {
        {"portrait, code 2", LittleEndian(2), 4, 1, 2, true},
        {"portrait, code 0", LittleEndian(0), 2, 3, 0, true},
        {"code missing: size taken as 0", {}, 1, 0, 1, true},
        {"code of 2 bytes: size 0, code kept", {2, 0}, 3, 2, 3, false},
        {"code of 8 bytes", Pattern(8, 1), 0, 0, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveKey(StoreValue::ColorExDisplay0);
        // The portrait size is stored in every case, so where a row expects size 0, the incomplete
        // rotation code is the cause.
        SeedScalar(StoreValue::DisplaySize, portrait);
        // An empty config means that no value is stored, not a value of zero length.
        if (!c.config.empty()) SeedValue(StoreValue::RotationConfig, REG_BINARY, c.config);
        SeedScalar(StoreValue::Compensation_4070400, c.compensation);
        Load();
        EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_ROTATION_LIST)), c.rotation);
        EXPECT_EQ(SelectionOf(MainItem(IDC_MAIN_SCALING_LIST)), c.scaling);
        EXPECT_EQ(IsWindowEnabled(MainItem(IDC_MAIN_SCALING_LIST)) != FALSE, c.scalingEnabled);
    }
}

TEST_F(LoadTest, ALanguageSwitchDiscardsAColourEditOnlyWhereTheStoreHasTheRecord) {
    const ColorExRecord stored = UniformRecord(150, 10, 60);
    SeedValue(StoreValue::ColorExDisplay0, REG_BINARY, ColorExBytes(stored));
    Load();
    MoveSlider(UiState.colorSliders[kGammaSlider], 40);
    // Guards the test: if the slider had left gamma at 150, the comparison after the reload would
    // prove nothing.
    ASSERT_NE(DriverSettings.colorEx[0].gamma[0], 150);
    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 0);
    EXPECT_EQ(ColorExBytes(DriverSettings.colorEx[0]), ColorExBytes(stored));

    RemoveKey(StoreValue::ColorExDisplay0);
    // The key opens again but the record is gone, so the reload has nothing to replace the edit
    // with.
    SeedKey(StoreValue::ColorExDisplay0);
    MoveSlider(UiState.colorSliders[kGammaSlider], 40);
    const Bytes edited = ColorExBytes(DriverSettings.colorEx[0]);
    ASSERT_NE(edited, ColorExBytes(stored));
    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 1);
    EXPECT_EQ(ColorExBytes(DriverSettings.colorEx[0]), edited);
    // Because Device0 opened, the saved copy is retaken from the working copy and takes over the
    // edit, unlike when the key is absent.
    EXPECT_EQ(ColorExBytes(DriverSettings.colorExSaved[0]), edited);
}

TEST_F(LoadTest, AReloadClearsTheUsersMarkOnlyWhereItReadTheRecordInFull) {
    Load();
    MoveSlider(UiState.colorSliders[kGammaSlider], 160);
    const Bytes edited = ColorExBytes(DriverSettings.colorEx[0]);
    // No record is stored at this point, so the flag can only come from the slider move.
    ASSERT_TRUE(StoreCoverage.colorExWritable[0]);

    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 0);  // the record is still missing
    EXPECT_EQ(ColorExBytes(DriverSettings.colorEx[0]), edited);
    EXPECT_TRUE(StoreCoverage.colorExWritable[0]) << "the edit the sliders show is still stored by the next commit";
    EXPECT_TRUE(StoreCoverage.gammaWritable[0]) << "and so is the ramp rebuilt from it";

    RemoveKey(StoreValue::ColorExDisplay0);
    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 1);  // Device0 cannot be opened at all
    EXPECT_EQ(ColorExBytes(DriverSettings.colorEx[0]), edited);
    EXPECT_TRUE(StoreCoverage.colorExWritable[0]);
    EXPECT_FALSE(StoreCoverage.colorExWritable[1]) << "the slot the user did not set stays unwritten";

    const ColorExRecord stored = UniformRecord(150, 10, 60);
    // Also brings back the key removed above, so Device0 opens again for the next reload.
    SeedValue(StoreValue::ColorExDisplay0, REG_BINARY, ColorExBytes(stored));
    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 0);  // read in full: memory holds the store again
    EXPECT_EQ(ColorExBytes(DriverSettings.colorEx[0]), ColorExBytes(stored));
    EXPECT_TRUE(StoreCoverage.colorExWritable[0]);
    // Removes only the value and leaves the key. The same missing record kept the slot writable
    // earlier, while the user's mark was still there.
    RemoveValue(StoreValue::ColorExDisplay0);
    PickItem(MainItem(IDC_MAIN_LANGUAGE_LIST), 1);
    EXPECT_FALSE(StoreCoverage.colorExWritable[0]) << "the mark went with the read: a stored value is not written back unread";
}

}  // namespace
