// The registry values the display driver and its companion programs share with the panel, written down
// here as the driver names them, one line per value. The panel does not own these names: a typo in
// kDriverStore would make every other test seed and read the wrong value and still pass, so the table
// is held against this list. The demo store must name only values of the table.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "settings/core/driver_store.h"

namespace {

struct InterfaceRow {
    const char* hive;
    const char* keyPath;
    const char* valueName;
    const char* type;    // the type the panel writes, or "never written"
    uint32_t size;       // bytes; 0 for the texts (2 per character), the read limit for the device path
    const char* load;    // access of the settings load, or "none" when the load does not read the value
    const char* commit;  // access of a commit, or "none" when no commit writes the value
};

constexpr const char* kHkcu = "HKEY_CURRENT_USER";
constexpr const char* kHklm = "HKEY_LOCAL_MACHINE";
constexpr const char* kRead = "KEY_READ";
constexpr const char* kAll = "KEY_ALL_ACCESS";
constexpr const char* kNone = "none";
constexpr const char* kNever = "never written";

const InterfaceRow kInterface[] = {
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\dadizoda", "ShowOptimalBalloon", "REG_DWORD", 4, kAll, kAll},
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\dadizoda", "ShowGraphicsBalloon", "REG_DWORD", 4, kAll, kAll},
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\dadizoda\\TrayIcon", "ShowTrayIcon", "REG_DWORD", 4, kAll, kAll},
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\Profiles\\Display", "IsWarningEnabled", "REG_DWORD", 4, kAll, kAll},
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\3D", "Default", "REG_BINARY", 20, kRead, kAll},
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\HotKeys", "Enable", "REG_DWORD", 4, kRead, kAll},
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\zevad\\resources", "3101", "REG_SZ", 0, kRead, kAll},
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\zevad\\resources", "3103", "REG_SZ", 0, kRead, kAll},
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\zevad\\resources", "3105", "REG_SZ", 0, kRead, kAll},
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\zevad\\resources", "3106", "REG_SZ", 0, kRead, kAll},
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\zevad\\resources", "3107", "REG_SZ", 0, kRead, kAll},
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\zevad\\resources", "3108", "REG_SZ", 0, kRead, kAll},
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\zevad\\resources", "3109", "REG_SZ", 0, kRead, kAll},
    {kHkcu, "Software\\Vuvuz\\Display\\rorodov\\zevad\\resources", "3110", "REG_SZ", 0, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "Display1_67568640ColorEx", "REG_BINARY", 56, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "DisplayGamma4070400", "REG_BINARY", 1536, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "Display1_16843008ColorEx", "REG_BINARY", 56, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "DisplayGamma1010100", "REG_BINARY", 1536, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "PowerDpstAggressivenessLevel", "REG_BINARY", 4, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "DisplayDeviceMode", "REG_BINARY", 4, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "DCUserPreferencePolicy", "REG_BINARY", 4, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "PowerDcPolicy", "REG_BINARY", 4, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "DCPowerPolicyVersion", "REG_BINARY", 4, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "ACPowerPolicyVersion", "REG_BINARY", 4, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "Compensation_4070400", "REG_BINARY", 4, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "Display1_DisplaySize", "REG_BINARY", 4, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "Display1_RotationConfig", "REG_BINARY", 4, kRead, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "Display1_RotationX", "REG_BINARY", 4, kNone, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "Display1_RotationY", "REG_BINARY", 4, kNone, kAll},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Device0", "Display1_VbiosVersion", kNever, 4, kNone, kNone},
    {kHklm, "SYSTEM\\CurrentControlSet\\Services\\rava\\Enum", "0", kNever, 512, kNone, kNone},
};

std::string HiveName(StoreHive hive) { return hive == StoreHive::CurrentUser ? kHkcu : kHklm; }

std::string TypeName(StoreType type) {
    switch (type) {
        case StoreType::Dword: return "REG_DWORD";
        case StoreType::Binary: return "REG_BINARY";
        case StoreType::Text: return "REG_SZ";
        case StoreType::None: return kNever;
    }
    return "?";
}

std::string AccessName(StoreAccess access) {
    switch (access) {
        case StoreAccess::Read: return kRead;
        case StoreAccess::AllAccess: return kAll;
        case StoreAccess::None: return kNone;
    }
    return "?";
}

std::string FullName(const std::string& hive, const std::string& keyPath, const std::string& valueName) {
    return hive + "\\" + keyPath + " : " + valueName;
}

std::string FullName(const DriverStoreEntry& entry) {
    return FullName(HiveName(entry.hive), entry.keyPath, entry.valueName);
}

const DriverStoreEntry* FindEntry(const std::string& fullName) {
    for (const DriverStoreEntry& entry : kDriverStore)
        if (FullName(entry) == fullName) return &entry;
    return nullptr;
}

TEST(DriverStoreInterface, EveryValueOfTheDriverIsARowWithItsTypeSizeAndAccess) {
    EXPECT_EQ(static_cast<size_t>(kStoreValueCount), std::size(kInterface));
    for (const InterfaceRow& row : kInterface) {
        const std::string name = FullName(row.hive, row.keyPath, row.valueName);
        const DriverStoreEntry* entry = FindEntry(name);
        if (!entry) {
            ADD_FAILURE() << "no row for " << name;
            continue;
        }
        EXPECT_EQ(TypeName(entry->typeWritten), row.type) << name;
        EXPECT_EQ(entry->size, row.size) << name;
        EXPECT_EQ(AccessName(entry->loadAccess), row.load) << name;
        EXPECT_EQ(AccessName(entry->commitAccess), row.commit) << name;
    }
}

// One value of a .reg file: its key, its name, and the type and byte count of its data.
struct RegValue {
    std::string hive, keyPath, name, type;
    size_t bytes;
};

// Reads the subset of the .reg format the demo store uses: [key] lines, "name"=dword:, hex: or
// "string" data, hex data continued over lines that end in a backslash, and ; comments.
std::vector<RegValue> ReadRegFile(const char* path, std::set<std::string>* keys) {
    std::ifstream file(path);
    std::vector<RegValue> values;
    std::string line, hive, keyPath;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line.rfind("Windows Registry Editor", 0) == 0) continue;
        if (line[0] == '[') {
            const std::string key = line.substr(1, line.find(']') - 1);
            const size_t slash = key.find('\\');
            hive = key.substr(0, slash);
            keyPath = key.substr(slash + 1);
            keys->insert(hive + "\\" + keyPath);
            continue;
        }
        const size_t close = line.find("\"=", 1);
        EXPECT_TRUE(line[0] == '"' && close != std::string::npos) << "not a value line: " << line;
        if (line[0] != '"' || close == std::string::npos) continue;
        RegValue value{hive, keyPath, line.substr(1, close - 1), "", 0};
        std::string data = line.substr(close + 2);
        while (!data.empty() && data.back() == '\\' && std::getline(file, line)) {
            data.pop_back();
            const size_t start = line.find_first_not_of(' ');
            if (start != std::string::npos) data += line.substr(start);
        }
        if (data.rfind("dword:", 0) == 0) {
            value.type = "REG_DWORD";
            value.bytes = 4;
        } else if (data.rfind("hex:", 0) == 0) {
            value.type = "REG_BINARY";
            value.bytes = data.size() > 4 ? (data.size() - 4 + 1) / 3 : 0;  // "xx," per byte, the last without comma
        } else if (!data.empty() && data[0] == '"') {
            value.type = "REG_SZ";
        } else {
            value.type = data.substr(0, data.find(':'));
        }
        values.push_back(value);
    }
    return values;
}

TEST(DriverStoreInterface, DemoStoreHoldsEveryRowAndNothingElseInTheFormThePanelWrites) {
    std::set<std::string> keys;
    const std::vector<RegValue> values = ReadRegFile(QUELVANE_DEMO_STORE, &keys);
    ASSERT_FALSE(values.empty()) << "cannot read " << QUELVANE_DEMO_STORE;

    std::set<std::string> rowKeys;
    for (const DriverStoreEntry& entry : kDriverStore) rowKeys.insert(HiveName(entry.hive) + "\\" + entry.keyPath);
    for (const std::string& key : keys) EXPECT_EQ(rowKeys.count(key), 1u) << "key of no row: " << key;

    std::set<const DriverStoreEntry*> seen;
    for (const RegValue& value : values) {
        const std::string name = FullName(value.hive, value.keyPath, value.name);
        const DriverStoreEntry* entry = FindEntry(name);
        if (!entry) {
            ADD_FAILURE() << "value of no row: " << name;
            continue;
        }
        EXPECT_TRUE(seen.insert(entry).second) << "twice: " << name;
        if (entry->typeWritten != StoreType::None) {
            EXPECT_EQ(value.type, TypeName(entry->typeWritten)) << name;
        }
        if (value.type != "REG_SZ") {
            EXPECT_EQ(value.bytes, entry->size) << name;
        }
    }
    // The demo shows a value in every control, so it holds every row.
    EXPECT_EQ(seen.size(), static_cast<size_t>(kStoreValueCount));
}

}  // namespace
