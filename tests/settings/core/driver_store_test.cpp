// The driver-store table: lookup by id, and the facts load and commit rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "settings/core/driver_store.h"

namespace {

// Checks the table of stored values without opening a registry key. One test ties index, id and
// StoreEntryFor together, one compares sample rows with expected names, types and sizes, and one
// walks the table for the rules that link key path, hive and type. The sample test looks rows up
// by id, so its results mean something only while the first test holds.
TEST(DriverStore, EveryRowSitsAtItsIdAndNamesAUniqueValue) {
    std::set<std::string> names;
    for (int i = 0; i < kStoreValueCount; ++i) {
        const DriverStoreEntry& entry = kDriverStore[i];
        EXPECT_EQ(static_cast<int>(entry.id), i);
        EXPECT_EQ(&StoreEntryFor(entry.id), &entry);
        // Path and name are joined because only the pair must be unique: insert reports false in
        // second for a pair already seen, while one name under two keys passes.
        EXPECT_TRUE(names.insert(std::string(entry.keyPath) + "\\" + entry.valueName).second) << entry.valueName;
    }
}

TEST(DriverStore, RowsAgreeWithTheRecordsTheyHold) {
    const struct {
        StoreValue id;
        const char* name;
        StoreType type;
        uint32_t size;
    } cases[] = {
        {StoreValue::ColorExDisplay0, "Display1_67568640ColorEx", StoreType::Binary, 56},
        {StoreValue::ColorExDisplay1, "Display1_16843008ColorEx", StoreType::Binary, 56},
        {StoreValue::GammaDisplay0, "DisplayGamma4070400", StoreType::Binary, 1536},
        {StoreValue::GammaDisplay1, "DisplayGamma1010100", StoreType::Binary, 1536},
        {StoreValue::Default3D, "Default", StoreType::Binary, 20},
        {StoreValue::Compensation_4070400, "Compensation_4070400", StoreType::Binary, 4},
        {StoreValue::ShowTrayIcon, "ShowTrayIcon", StoreType::Dword, 4},
        {StoreValue::HotKeyText3110, "3110", StoreType::Text, 0},
        {StoreValue::AdapterDevicePath, "0", StoreType::None, 512},
    };
    for (const auto& c : cases) {
        const DriverStoreEntry& entry = StoreEntryFor(c.id);
        EXPECT_STREQ(entry.valueName, c.name);
        EXPECT_EQ(entry.typeWritten, c.type) << c.name;
        EXPECT_EQ(entry.size, c.size) << c.name;
    }
}

TEST(DriverStore, DeviceScalarsAreBinaryAndUserFlagsAreDwords) {
    for (const DriverStoreEntry& entry : kDriverStore) {
        // 39 is the length of the prefix including its last backslash, so a sibling key whose name
        // merely begins the same way does not match; change the literal and the count together.
        const bool device = std::strncmp(entry.keyPath, "SYSTEM\\CurrentControlSet\\Services\\rava\\", 39) == 0;
        EXPECT_EQ(entry.hive, device ? StoreHive::LocalMachine : StoreHive::CurrentUser) << entry.valueName;
        // Rows never written have no type or commit access to check, but their hive has been
        // checked by now.
        if (entry.typeWritten == StoreType::None) continue;
        if (device) {
            EXPECT_EQ(entry.typeWritten, StoreType::Binary) << entry.valueName;
        } else if (entry.size == 4) {
            // Only four-byte user values are held to Dword; Default3D, a user value of 20 bytes,
            // stays Binary.
            EXPECT_EQ(entry.typeWritten, StoreType::Dword) << entry.valueName;
        }
        EXPECT_EQ(entry.commitAccess, StoreAccess::AllAccess) << entry.valueName;
    }
}

}  // namespace
