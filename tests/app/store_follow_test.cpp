// The panel open while another writer changes the driver store (this test, through the registry
// and not through the panel's code: the watch sees the writes the way it sees another
// program's): within a second every control shows the stored value, except where the user had
// changed the setting first; Apply then keeps what the other writer stored, and stores the user's.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "colour/core/gamma_ramp.h"
#include "companions/core/hotkey_table.h"
#include "display/core/power_3d_rules.h"
#include "display/core/rotation_scaling.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/core/panel_layout.h"
#include "settings/core/record_codec.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_harness.h"
#include "tests/support/standins.h"
#include "tests/support/store_seed.h"

namespace {

constexpr DWORD kFollowBoundMs = 1000;

struct Written {
    StoreValue value;
    DWORD type;
    Bytes data;
};

void Write(const std::vector<Written>& values) {
    for (const Written& w : values) SeedValue(w.value, w.type, w.data);
}

// Pumps the panel's messages until shown() holds, at most kFollowBoundMs.
bool ShownWithinBound(const std::function<bool()>& shown) {
    const DWORD start = GetTickCount();
    do {
        PumpMessages(20);
        if (shown()) return true;
    } while (GetTickCount() - start < kFollowBoundMs);
    return false;
}

HWND HotKeyBox(int id) { return PageItem(kHotKeyPage, id); }
HWND HotKeyEdit(StoreValue value) {
    for (const HotKeyRow& row : kHotKeyRows)
        if (row.value == value) return PageItem(kHotKeyPage, row.editId);
    return nullptr;
}
std::wstring WideTextOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::vector<uint32_t> ShownPixels() {
    const HBITMAP bitmap = reinterpret_cast<HBITMAP>(
        SendMessageW(PageItem(kColorPage, IDC_COLOR_CURVE_PICTURE), STM_GETIMAGE, IMAGE_BITMAP, 0));
    std::vector<uint32_t> pixels(kCurvePicturePixels);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kCurvePictureSize;
    info.bmiHeader.biHeight = kCurvePictureSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, kCurvePictureSize, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != kCurvePictureSize) pixels.clear();
    return pixels;
}

// The picture the panel draws for record at 96 dpi.
std::vector<uint32_t> PictureOf(const ColorExRecord& record) {
    GammaRamp ramp{};
    ComputeGammaRamp(record, ramp);
    std::vector<uint32_t> pixels(kCurvePicturePixels);
    DrawCurvePicture(ramp, pixels.data());
    return pixels;
}

ColorExRecord Brighter(int slot) {
    ColorExRecord record = DemoColorEx(slot);
    for (int& brightness : record.brightness) brightness = 17;
    return record;
}

RotationValues RotatedBy90() {
    RotationValues rotation{};
    EncodeRotation(1, DisplaySizeValue(1024, 768), &rotation);
    return rotation;
}

class StoreFollowTest : public testing::Test {
protected:
    void SetUp() override { BeginStandIns(); }
    void TearDown() override {
        DestroyPanelForTest();
        EndStandIns();
    }
    static void Open(void (*seed)() = SeedDemoStore) {
        ASSERT_TRUE(OpenPanelOnStore(seed));
        // The watch is armed off the window's thread, after the first paint.
        PumpMessages(300);
    }
    static void Apply() {
        SendMessageW(UiState.mainDialog, WM_COMMAND, MAKEWPARAM(IDC_MAIN_APPLY, BN_CLICKED),
                     reinterpret_cast<LPARAM>(MainItem(IDC_MAIN_APPLY)));
        PumpMessages(50);
    }
    static void ExpectStored(const std::vector<Written>& values) {
        for (const Written& w : values) {
            const StoredValue stored = ReadStored(w.value);
            EXPECT_EQ(stored.type, w.type) << StoreEntryFor(w.value).valueName;
            EXPECT_EQ(stored.data, w.data) << StoreEntryFor(w.value).valueName;
        }
    }
};

// Each value of the store that the panel shows (the two ramps show in no control: the working
// copy holds them, and the commit leaves them as the other writer stored them).
TEST_F(StoreFollowTest, EveryValueAnotherWriterStoresIsShownWithinASecondAndKeptByApply) {
    const RotationValues rotation = RotatedBy90();
    const struct {
        const char* name;
        std::vector<Written> written;
        std::function<bool()> shown;
    } cases[] = {
        {"scaling", {{StoreValue::Compensation_4070400, REG_BINARY, LittleEndian(1)}},
         [] { return SelectionOf(MainItem(IDC_MAIN_SCALING_LIST)) == ScalingItemFromCompensation(1); }},
        {"display device mode", {{StoreValue::DisplayDeviceMode, REG_BINARY, LittleEndian(3)}},
         [] { return SelectionOf(PageItem(kHotKeyPage, IDC_HOTKEY_DISPLAY_MODE_LIST)) == 3; }},
        {"DPST level", {{StoreValue::PowerDpstAggressivenessLevel, REG_BINARY, LittleEndian(5)}},
         [] { return SendMessageW(UiState.dpstSlider, TBM_GETPOS, 0, 0) == DpstPositionForLevel(5); }},
        {"first display's record", {{StoreValue::ColorExDisplay0, REG_BINARY, ColorExBytes(Brighter(0))}},
         [] { return ShownPixels() == PictureOf(Brighter(0)); }},
        {"first display's ramp", {{StoreValue::GammaDisplay0, REG_BINARY, Pattern(kGammaRampSize, 33)}},
         [] { return ShownPixels() == PictureOf(DemoColorEx(0)); }},
        {"second display's record", {{StoreValue::ColorExDisplay1, REG_BINARY, ColorExBytes(Brighter(1))}},
         [] {
             if (SelectionOf(PageItem(kColorPage, IDC_COLOR_DISPLAY_LIST)) != 1)
                 PickItem(PageItem(kColorPage, IDC_COLOR_DISPLAY_LIST), 1);
             return ShownPixels() == PictureOf(Brighter(1));
         }},
        {"second display's ramp", {{StoreValue::GammaDisplay1, REG_BINARY, Pattern(kGammaRampSize, 44)}},
         [] { return RampBytes(DriverSettings.gamma[1]) == Pattern(kGammaRampSize, 44); }},
        {"tray icon", {{StoreValue::ShowTrayIcon, REG_DWORD, LittleEndian(0)}},
         [] { return !IsChecked(HotKeyBox(IDC_HOTKEY_TRAY_ICON_CHECK)); }},
        {"optimal balloon", {{StoreValue::ShowOptimalBalloon, REG_DWORD, LittleEndian(0)}},
         [] { return !IsChecked(HotKeyBox(IDC_HOTKEY_OPTIMAL_BALLOON_CHECK)); }},
        {"graphics balloon", {{StoreValue::ShowGraphicsBalloon, REG_DWORD, LittleEndian(1)}},
         [] { return IsChecked(HotKeyBox(IDC_HOTKEY_BALLOON_CHECK)); }},
        {"profile warning", {{StoreValue::IsWarningEnabled, REG_DWORD, LittleEndian(0)}},
         [] { return !IsChecked(HotKeyBox(IDC_HOTKEY_PROFILE_WARNING_CHECK)); }},
        {"hotkey switch", {{StoreValue::HotKeysEnable, REG_DWORD, LittleEndian(0)}},
         [] {
             return !IsChecked(HotKeyBox(IDC_HOTKEY_ENABLE_CHECK)) && !IsWindowEnabled(HotKeyEdit(StoreValue::HotKeyText3103));
         }},
        {"hotkey text", {{StoreValue::HotKeyText3103, REG_SZ, TextBytes(L"<Win>F8")}},
         [] { return WideTextOf(HotKeyEdit(StoreValue::HotKeyText3103)) == L"<Win>F8"; }},
        {"3D record", {{StoreValue::Default3D, REG_BINARY, Settings3DBytes({1, 0, 0, 0, 0})}},
         [] { return !IsChecked(MainItem(IDC_MAIN_CUSTOM_3D_CHECK)) && SelectionOf(MainItem(IDC_MAIN_PRESET_LIST)) == 1; }},
        {"rotation",
         {{StoreValue::RotationConfig, REG_BINARY, LittleEndian(rotation.rotationConfig)},
          {StoreValue::RotationX, REG_BINARY, LittleEndian(rotation.rotationX)},
          {StoreValue::RotationY, REG_BINARY, LittleEndian(rotation.rotationY)},
          {StoreValue::DisplaySize, REG_BINARY, LittleEndian(rotation.displaySize)}},
         [] { return SelectionOf(MainItem(IDC_MAIN_ROTATION_LIST)) == 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Write(c.written);
        EXPECT_TRUE(ShownWithinBound(c.shown));
        Apply();
        ExpectStored(c.written);
    }
}

// Settings the user changed keep the user's values over another writer's, and Apply stores them;
// the settings the user left follow that writer and stay as it stored them.
TEST_F(StoreFollowTest, WhatTheUserChangedFirstKeepsTheUsersValueAndApplyStoresOnlyThat) {
    Open();
    ClickCheck(HotKeyBox(IDC_HOTKEY_TRAY_ICON_CHECK), false);
    SetWindowTextW(HotKeyEdit(StoreValue::HotKeyText3101), L"<Alt>F9");
    MoveSlider(UiState.colorSliders[2], 40);
    const ColorExRecord usersRecord = DriverSettings.colorEx[0];
    ASSERT_NE(ColorExBytes(usersRecord), ColorExBytes(DemoColorEx(0)));
    MoveSlider(UiState.dpstSlider, 0);
    const std::vector<uint32_t> usersPicture = ShownPixels();
    ASSERT_EQ(usersPicture, PictureOf(usersRecord));
    const std::vector<Written> overUsers = {
        {StoreValue::ShowTrayIcon, REG_DWORD, LittleEndian(2)},
        {StoreValue::HotKeyText3101, REG_SZ, TextBytes(L"<Win>F1")},
        {StoreValue::ColorExDisplay0, REG_BINARY, ColorExBytes(Brighter(0))},
        {StoreValue::PowerDpstAggressivenessLevel, REG_BINARY, LittleEndian(5)},
    };
    const std::vector<Written> left = {
        {StoreValue::ShowGraphicsBalloon, REG_DWORD, LittleEndian(1)},
        {StoreValue::Default3D, REG_BINARY, Settings3DBytes({2, 0, 0, 0, 0})},
    };
    Write(overUsers);
    Write(left);
    EXPECT_TRUE(ShownWithinBound([] {
        return IsChecked(HotKeyBox(IDC_HOTKEY_BALLOON_CHECK)) && SelectionOf(MainItem(IDC_MAIN_PRESET_LIST)) == 2;
    }));
    EXPECT_FALSE(IsChecked(HotKeyBox(IDC_HOTKEY_TRAY_ICON_CHECK)));
    EXPECT_EQ(WideTextOf(HotKeyEdit(StoreValue::HotKeyText3101)), L"<Alt>F9");
    EXPECT_EQ(ColorExBytes(DriverSettings.colorEx[0]), ColorExBytes(usersRecord));
    EXPECT_EQ(ShownPixels(), usersPicture);
    EXPECT_EQ(SendMessageW(UiState.dpstSlider, TBM_GETPOS, 0, 0), 0);
    Apply();
    ExpectStored(left);
    ExpectStored({
        {StoreValue::ShowTrayIcon, REG_DWORD, LittleEndian(0)},
        {StoreValue::HotKeyText3101, REG_SZ, TextBytes(L"<Alt>F9")},
        {StoreValue::ColorExDisplay0, REG_BINARY, ColorExBytes(usersRecord)},
        {StoreValue::PowerDpstAggressivenessLevel, REG_BINARY, LittleEndian(1)},
    });
}

// A setting the user changed to what another writer then stores is unchanged from then on: a
// change back is the user's, and Apply stores it.
TEST_F(StoreFollowTest, AfterAFollowTheUsersNextChangeIsJudgedAgainstWhatIsStored) {
    Open();
    ClickCheck(HotKeyBox(IDC_HOTKEY_PROFILE_WARNING_CHECK), false);
    Write({{StoreValue::IsWarningEnabled, REG_DWORD, LittleEndian(0)}});
    PumpMessages(300);
    EXPECT_FALSE(IsChecked(HotKeyBox(IDC_HOTKEY_PROFILE_WARNING_CHECK)));
    ClickCheck(HotKeyBox(IDC_HOTKEY_PROFILE_WARNING_CHECK), true);
    Apply();
    ExpectStored({{StoreValue::IsWarningEnabled, REG_DWORD, LittleEndian(1)}});
}

// A key deleted while the panel is open is watched through its parent, and one that is missing
// through the nearest key above it: what a load shows then (the default texts, the 3D record as
// it was), and once the key is made again, what it holds, and later writes to it too.
TEST_F(StoreFollowTest, AKeyDeletedOrMissingIsFollowedOnceItIsMadeAgain) {
    Open([] {
        SeedDemoStore();
        RemoveKey(StoreValue::Default3D);
    });
    const HWND edit = HotKeyEdit(StoreValue::HotKeyText3101);
    ASSERT_EQ(WideTextOf(edit), L"<Ctrl><Shift>F1");
    RemoveKey(StoreValue::HotKeyText3101);
    EXPECT_TRUE(ShownWithinBound([edit] { return WideTextOf(edit) == kHotKeyRows[0].defaultText; }));
    SeedText(StoreValue::HotKeyText3101, L"<Win>F2");
    EXPECT_TRUE(ShownWithinBound([edit] { return WideTextOf(edit) == L"<Win>F2"; }));
    SeedText(StoreValue::HotKeyText3101, L"<Win>F3");
    EXPECT_TRUE(ShownWithinBound([edit] { return WideTextOf(edit) == L"<Win>F3"; }));
    SeedValue(StoreValue::Default3D, REG_BINARY, Settings3DBytes({2, 0, 0, 0, 0}));
    EXPECT_TRUE(ShownWithinBound([] { return SelectionOf(MainItem(IDC_MAIN_PRESET_LIST)) == 2; }));
    SeedValue(StoreValue::Default3D, REG_BINARY, Settings3DBytes({1, 0, 0, 0, 0}));
    EXPECT_TRUE(ShownWithinBound([] { return SelectionOf(MainItem(IDC_MAIN_PRESET_LIST)) == 1; }));
}

DWORD WINAPI StoreOnceACommitRuns(void*) {
    while (!UiState.commit.running) Sleep(1);
    SeedScalar(StoreValue::DisplayDeviceMode, 3);
    return 0;
}

// A value another program stores while a commit runs (here while the commit waits for the tray
// program it starts, some hundred milliseconds) is shown as soon as the commit returns.
TEST_F(StoreFollowTest, AValueStoredDuringACommitIsShownWhenItReturns) {
    Open();
    ClickCheck(HotKeyBox(IDC_HOTKEY_PROFILE_WARNING_CHECK), false);
    const HANDLE writer = CreateThread(nullptr, 0, StoreOnceACommitRuns, nullptr, 0, nullptr);
    ASSERT_NE(writer, nullptr);
    SendMessageW(UiState.mainDialog, WM_COMMAND, MAKEWPARAM(IDC_MAIN_APPLY, BN_CLICKED),
                 reinterpret_cast<LPARAM>(MainItem(IDC_MAIN_APPLY)));
    ASSERT_EQ(WaitForSingleObject(writer, 5000), WAIT_OBJECT_0);
    CloseHandle(writer);
    EXPECT_EQ(SelectionOf(PageItem(kHotKeyPage, IDC_HOTKEY_DISPLAY_MODE_LIST)), 3);
    ExpectStored({{StoreValue::DisplayDeviceMode, REG_BINARY, LittleEndian(3)},
                  {StoreValue::IsWarningEnabled, REG_DWORD, LittleEndian(0)}});
}

}  // namespace
