// The driver store: every registry value the panel reads or writes, as one table of data.
#pragma once

#include <cstdint>

enum class StoreHive { CurrentUser, LocalMachine };

enum class StoreType { None, Dword, Binary, Text };  // None: the panel never writes the value

enum class StoreAccess { None, Read, AllAccess };  // KEY_READ, KEY_ALL_ACCESS

// One row per value, in the order of this enum; StoreEntryFor() looks a row up by it.
enum class StoreValue {
    ShowOptimalBalloon,
    ShowGraphicsBalloon,
    ShowTrayIcon,
    IsWarningEnabled,
    Default3D,
    HotKeysEnable,
    HotKeyText3101,
    HotKeyText3103,
    HotKeyText3105,
    HotKeyText3106,
    HotKeyText3107,
    HotKeyText3108,
    HotKeyText3109,
    HotKeyText3110,
    ColorExDisplay0,
    GammaDisplay0,
    ColorExDisplay1,
    GammaDisplay1,
    PowerDpstAggressivenessLevel,
    DisplayDeviceMode,
    DCUserPreferencePolicy,
    PowerDcPolicy,
    DCPowerPolicyVersion,
    ACPowerPolicyVersion,
    Compensation_4070400,
    DisplaySize,
    RotationConfig,
    RotationX,
    RotationY,
    VbiosVersion,
    AdapterDevicePath,
    Count
};

struct DriverStoreEntry {
    StoreValue id;
    StoreHive hive;
    const char* keyPath;
    const char* valueName;
    StoreType typeWritten;
    uint32_t size;  // bytes written; for texts 2 per character, so 0 here; for the device path the read limit
    StoreAccess loadAccess;    // access asked for when the settings load reads it
    StoreAccess commitAccess;  // access asked for when a commit writes it
};

constexpr int kStoreValueCount = static_cast<int>(StoreValue::Count);

extern const DriverStoreEntry kDriverStore[kStoreValueCount];

const DriverStoreEntry& StoreEntryFor(StoreValue value);

// Whether two values live in one registry key (the same hive and key path).
bool SameStoreKey(StoreValue a, StoreValue b);
