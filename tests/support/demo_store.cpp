/*
 * Encodes colour, gamma ramp and 3D records into the bytes the store keeps, and seeds a full store
 * with fixed values. SeedDemoStore passes its records through the same encoders that tests can
 * call, so a test can build the expected bytes itself and compare them with what was stored. The
 * seeding goes through the store_seed helpers.
 */
#include "tests/support/demo_store.h"

#include "display/core/rotation_scaling.h"
#include "settings/core/record_codec.h"
#include "tests/support/record_fixtures.h"

// 39 characters, which the terminating null brings to 40.
const wchar_t kDemoLongHotKey[] = L"<Ctrl><Alt><Shift>F1 or another forty!!";

Bytes ColorExBytes(const ColorExRecord& record) {
    // The array starts uninitialised, so the encoder has to fill the full kColorExRecordSize, or
    // comparisons would not repeat.
    uint8_t bytes[kColorExRecordSize];
    EncodeColorEx(record, bytes);
    return Bytes(bytes, bytes + kColorExRecordSize);
}

Bytes RampBytes(const GammaRamp& ramp) {
    uint8_t bytes[kGammaRampSize];
    EncodeGammaRamp(ramp, bytes);
    return Bytes(bytes, bytes + kGammaRampSize);
}

Bytes Settings3DBytes(const Settings3D& settings) {
    uint8_t bytes[kSettings3DSize];
    EncodeSettings3D(settings, bytes);
    return Bytes(bytes, bytes + kSettings3DSize);
}

// Slot 0 gets gamma 150, brightness 10 and contrast 60; any other slot gets the second record, so
// a mix-up of the two displays shows in every field.
ColorExRecord DemoColorEx(int slot) { return slot == 0 ? UniformRecord(150, 10, 60) : UniformRecord(90, -5, 45); }

void SeedDemoStore() {
    SeedScalar(StoreValue::ShowOptimalBalloon, 1, REG_DWORD);
    SeedScalar(StoreValue::ShowGraphicsBalloon, 0, REG_DWORD);
    SeedScalar(StoreValue::ShowTrayIcon, 1, REG_DWORD);
    SeedScalar(StoreValue::IsWarningEnabled, 1, REG_DWORD);
    SeedValue(StoreValue::Default3D, REG_BINARY, Settings3DBytes({kCustom3DMode, 1, 2, 4, 0}));
    SeedScalar(StoreValue::HotKeysEnable, 1, REG_DWORD);
    SeedText(StoreValue::HotKeyText3101, L"<Ctrl><Shift>F1");
    SeedText(StoreValue::HotKeyText3110, kDemoLongHotKey);
    SeedValue(StoreValue::ColorExDisplay0, REG_BINARY, ColorExBytes(DemoColorEx(0)));
    SeedValue(StoreValue::GammaDisplay0, REG_BINARY, Pattern(kGammaRampSize, 7));
    SeedValue(StoreValue::ColorExDisplay1, REG_BINARY, ColorExBytes(DemoColorEx(1)));
    SeedValue(StoreValue::GammaDisplay1, REG_BINARY, Pattern(kGammaRampSize, 9));
    SeedScalar(StoreValue::PowerDpstAggressivenessLevel, 3, REG_DWORD);
    SeedScalar(StoreValue::DisplayDeviceMode, 2);
    SeedScalar(StoreValue::DCUserPreferencePolicy, 2);
    SeedScalar(StoreValue::PowerDcPolicy, 2);
    SeedScalar(StoreValue::ACPowerPolicyVersion, 0x2000);
    SeedScalar(StoreValue::Compensation_4070400, 2, REG_DWORD);
    SeedScalar(StoreValue::DisplaySize, DisplaySizeValue(1024, 768));
    SeedScalar(StoreValue::RotationConfig, 0);
    SeedScalar(StoreValue::VbiosVersion, 0x1234);
    SeedText(StoreValue::AdapterDevicePath, L"PCI\\VEN_ABCD&DEV_12EF&SUBSYS_0&REV_07\\3&0&10");
}
