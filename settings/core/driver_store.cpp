// The rows of the driver store. Device0 scalars are written as REG_BINARY, the user flags as REG_DWORD:
// that is the form the driver and its tray program read.
#include "settings/core/driver_store.h"

#include <cstring>

namespace {

// The paths are relative to a hive: the same text names a different key under another one, so path
// and hive in a row belong together.
constexpr const char* kTrayKey = "Software\\Vuvuz\\Display\\rorodov\\dadizoda";
constexpr const char* kTrayIconKey = "Software\\Vuvuz\\Display\\rorodov\\dadizoda\\TrayIcon";
constexpr const char* kProfilesKey = "Software\\Vuvuz\\Display\\rorodov\\Profiles\\Display";
constexpr const char* k3DKey = "Software\\Vuvuz\\Display\\rorodov\\3D";
constexpr const char* kHotKeysKey = "Software\\Vuvuz\\Display\\rorodov\\HotKeys";
constexpr const char* kHotKeyTextsKey = "Software\\Vuvuz\\Display\\rorodov\\zevad\\resources";
// Value names under this key give a device number in two notations: 67568640 in decimal is 4070400
// in hexadecimal, and 16843008 is 1010100. Display1_67568640ColorEx and DisplayGamma4070400
// therefore concern the same device, slot 0 of the working copy.
constexpr const char* kDeviceKey = "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0";
// Windows keeps this key for each service and numbers the values in it, so the name "0" stands for
// the service's first device.
constexpr const char* kEnumKey = "SYSTEM\\CurrentControlSet\\Services\\rava\\Enum";

constexpr StoreHive kHkcu = StoreHive::CurrentUser;
constexpr StoreHive kHklm = StoreHive::LocalMachine;
constexpr StoreAccess kRead = StoreAccess::Read;
constexpr StoreAccess kAll = StoreAccess::AllAccess;
// An access, whereas kUnwritten below is a type. Both are scoped enums, which do not convert into
// each other, so a row with its type and access columns swapped does not compile.
constexpr StoreAccess kNone = StoreAccess::None;
constexpr StoreType kDword = StoreType::Dword;
constexpr StoreType kBinary = StoreType::Binary;
constexpr StoreType kText = StoreType::Text;
constexpr StoreType kUnwritten = StoreType::None;

}  // namespace

// Rows must stand in the order of StoreValue, because the look-up uses the position and never
// compares id. A row too many does not compile, but a forgotten one does: the rows after it move
// up by one and the last entry is left zeroed, with null names. The sizes are those of the encoded
// records: 14 fields of 4 bytes make 56, 768 levels of 2 bytes make 1536, and 5 fields of 4 bytes
// make 20. The last two columns are the load's access and the commit's; under LocalMachine the
// load asks for Read at most, since full access there normally needs administrator rights.
const DriverStoreEntry kDriverStore[kStoreValueCount] = {
    {StoreValue::ShowOptimalBalloon, kHkcu, kTrayKey, "ShowOptimalBalloon", kDword, 4, kAll, kAll},
    {StoreValue::ShowGraphicsBalloon, kHkcu, kTrayKey, "ShowGraphicsBalloon", kDword, 4, kAll, kAll},
    {StoreValue::ShowTrayIcon, kHkcu, kTrayIconKey, "ShowTrayIcon", kDword, 4, kAll, kAll},
    {StoreValue::IsWarningEnabled, kHkcu, kProfilesKey, "IsWarningEnabled", kDword, 4, kAll, kAll},
    {StoreValue::Default3D, kHkcu, k3DKey, "Default", kBinary, 20, kRead, kAll},
    {StoreValue::HotKeysEnable, kHkcu, kHotKeysKey, "Enable", kDword, 4, kRead, kAll},
    {StoreValue::HotKeyText3101, kHkcu, kHotKeyTextsKey, "3101", kText, 0, kRead, kAll},
    {StoreValue::HotKeyText3103, kHkcu, kHotKeyTextsKey, "3103", kText, 0, kRead, kAll},
    {StoreValue::HotKeyText3105, kHkcu, kHotKeyTextsKey, "3105", kText, 0, kRead, kAll},
    {StoreValue::HotKeyText3106, kHkcu, kHotKeyTextsKey, "3106", kText, 0, kRead, kAll},
    {StoreValue::HotKeyText3107, kHkcu, kHotKeyTextsKey, "3107", kText, 0, kRead, kAll},
    {StoreValue::HotKeyText3108, kHkcu, kHotKeyTextsKey, "3108", kText, 0, kRead, kAll},
    {StoreValue::HotKeyText3109, kHkcu, kHotKeyTextsKey, "3109", kText, 0, kRead, kAll},
    {StoreValue::HotKeyText3110, kHkcu, kHotKeyTextsKey, "3110", kText, 0, kRead, kAll},
    {StoreValue::ColorExDisplay0, kHklm, kDeviceKey, "Display1_67568640ColorEx", kBinary, 56, kRead, kAll},
    {StoreValue::GammaDisplay0, kHklm, kDeviceKey, "DisplayGamma4070400", kBinary, 1536, kRead, kAll},
    {StoreValue::ColorExDisplay1, kHklm, kDeviceKey, "Display1_16843008ColorEx", kBinary, 56, kRead, kAll},
    {StoreValue::GammaDisplay1, kHklm, kDeviceKey, "DisplayGamma1010100", kBinary, 1536, kRead, kAll},
    {StoreValue::PowerDpstAggressivenessLevel, kHklm, kDeviceKey, "PowerDpstAggressivenessLevel", kBinary, 4, kRead, kAll},
    {StoreValue::DisplayDeviceMode, kHklm, kDeviceKey, "DisplayDeviceMode", kBinary, 4, kRead, kAll},
    {StoreValue::DCUserPreferencePolicy, kHklm, kDeviceKey, "DCUserPreferencePolicy", kBinary, 4, kRead, kAll},
    {StoreValue::PowerDcPolicy, kHklm, kDeviceKey, "PowerDcPolicy", kBinary, 4, kRead, kAll},
    {StoreValue::DCPowerPolicyVersion, kHklm, kDeviceKey, "DCPowerPolicyVersion", kBinary, 4, kRead, kAll},
    {StoreValue::ACPowerPolicyVersion, kHklm, kDeviceKey, "ACPowerPolicyVersion", kBinary, 4, kRead, kAll},
    {StoreValue::Compensation_4070400, kHklm, kDeviceKey, "Compensation_4070400", kBinary, 4, kRead, kAll},
    // The system information page reads the size too, with KEY_READ.
    {StoreValue::DisplaySize, kHklm, kDeviceKey, "Display1_DisplaySize", kBinary, 4, kRead, kAll},
    {StoreValue::RotationConfig, kHklm, kDeviceKey, "Display1_RotationConfig", kBinary, 4, kRead, kAll},
    {StoreValue::RotationX, kHklm, kDeviceKey, "Display1_RotationX", kBinary, 4, kNone, kAll},
    {StoreValue::RotationY, kHklm, kDeviceKey, "Display1_RotationY", kBinary, 4, kNone, kAll},
    // Read only by the system information page, which opens Device0 and Enum with KEY_READ.
    {StoreValue::VbiosVersion, kHklm, kDeviceKey, "Display1_VbiosVersion", kUnwritten, 4, kNone, kNone},
    {StoreValue::AdapterDevicePath, kHklm, kEnumKey, "0", kUnwritten, 512, kNone, kNone},
};

// Takes a constant-time index into the table, so value must be a real row: StoreValue::Count would
// index one past the end. The reference stays valid for the whole run of the program.
const DriverStoreEntry& StoreEntryFor(StoreValue value) { return kDriverStore[static_cast<int>(value)]; }

bool SameStoreKey(StoreValue a, StoreValue b) {
    return StoreEntryFor(a).hive == StoreEntryFor(b).hive &&
           std::strcmp(StoreEntryFor(a).keyPath, StoreEntryFor(b).keyPath) == 0;
}
