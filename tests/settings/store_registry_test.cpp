// The registry module's reads under values of every shape: nothing is written outside the
// buffer it is given, and a length counts only for a read that succeeded; and the baseline that
// each write leaves.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "settings/store_baseline.h"
#include "settings/store_registry.h"
#include "tests/support/scratch_registry.h"
#include "tests/support/store_seed.h"

namespace {

// Runs the registry module against a scratch registry. A test seeds or removes keys, opens them
// through the module's callbacks, and compares what was read, written or deleted with what the
// registry then holds. Reads land in the middle of a block filled with guard values, which reveals
// a write on either side as well as bytes left untouched. The last test watches the shared
// StoreFailures record, which must be reset before each run because notes accumulate in it. The
// binary value lives in the machine hive and the text value in the user hive, so the two cover
// both.
constexpr StoreValue kBinaryValue = StoreValue::ColorExDisplay0;
constexpr StoreValue kTextValue = StoreValue::HotKeyText3101;
constexpr uint8_t kGuardByte = 0xA5;
constexpr wchar_t kGuardUnit = 0xA5A5;
// Counted in elements: 8 bytes on each side of a byte buffer, 8 characters on each side of a text
// buffer.
constexpr size_t kGuard = 8;

class StoreRegistryTest : public testing::Test {
protected:
    void SetUp() override { ClearScratchRegistry(); }
};

// Reads value through the module into the middle of a guarded block.
DWORD ReadBytesGuarded(StoreValue value, DWORD capacity, Bytes* inside, bool* guardsHeld) {
    // For a capacity of 56 the block has 72 bytes: guards at 0 to 7 and 64 to 71, and the module
    // is handed only 8 to 63.
    Bytes block(kGuard + capacity + kGuard, kGuardByte);
    // Stays 0 if the key does not open, in which case the callback never runs.
    DWORD read = 0;
    const bool opened = WithKeyForLoad(value, [&](HKEY key) { read = ReadStoreBytes(key, value, &block[kGuard], capacity); });
    EXPECT_TRUE(opened);
    *inside = Bytes(block.begin() + kGuard, block.begin() + kGuard + capacity);
    *guardsHeld = true;
    // One pass checks both guards, the second starting right after the capacity.
    for (size_t i = 0; i < kGuard; ++i)
        if (block[i] != kGuardByte || block[kGuard + capacity + i] != kGuardByte) *guardsHeld = false;
    return read;
}

// Unlike the byte helper this one seeds the value itself. The capacity is in characters, and the
// result is the text before the first terminator.
std::wstring ReadTextGuarded(const Bytes& stored, DWORD type, size_t capacity, bool* guardsHeld) {
    SeedValue(kTextValue, type, stored);
    std::wstring block(kGuard + capacity + kGuard, kGuardUnit);
    WithKeyForLoad(kTextValue, [&](HKEY key) { ReadStoreText(key, kTextValue, &block[kGuard], capacity); });
    *guardsHeld = true;
    for (size_t i = 0; i < kGuard; ++i)
        if (block[i] != kGuardUnit || block[kGuard + capacity + i] != kGuardUnit) *guardsHeld = false;
    const std::wstring inside = block.substr(kGuard, capacity);
    const size_t end = inside.find(L'\0');
    if (end == std::wstring::npos) {
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the whole buffer returned.
        ADD_FAILURE() << "not terminated inside the buffer";
        return inside;
    }
    return inside.substr(0, end);
}

TEST_F(StoreRegistryTest, ByteReadsCopyOnlyWhatASuccessfulReadReturned) {
    // A value longer than the buffer counts as a failed read: 57 bytes into 56 give 0, not a
    // truncated 56. The stored type does not matter, so text of 56 bytes is read like binary.
    const struct {
        const char* name;
        DWORD type;
        size_t storedLength;
        DWORD expectedRead;
    } cases[] = {
        {"exact", REG_BINARY, 56, 56}, {"short", REG_BINARY, 20, 20}, {"one long", REG_BINARY, 57, 0},
        {"4 KiB", REG_BINARY, 4096, 0}, {"empty", REG_BINARY, 0, 0}, {"text of the right length", REG_SZ, 56, 56},
        {"multi-string", REG_MULTI_SZ, 12, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes stored = Pattern(c.storedLength, 1);
        SeedValue(kBinaryValue, c.type, stored);
        Bytes inside;
        bool guardsHeld = false;
        EXPECT_EQ(ReadBytesGuarded(kBinaryValue, 56, &inside, &guardsHeld), c.expectedRead);
        EXPECT_TRUE(guardsHeld);
        // Past the returned length the buffer must keep its guard bytes. For a short value of 20
        // that means bytes 20 to 55; for one that is too long, all 56.
        for (size_t i = 0; i < inside.size(); ++i)
            EXPECT_EQ(inside[i], i < c.expectedRead ? stored[i] : kGuardByte) << "byte " << i;
    }
}

TEST_F(StoreRegistryTest, MissingValueAndMissingKey) {
    // The key exists but the value does not: the open succeeds, the read gives 0 and the buffer
    // stays untouched.
    SeedKey(kBinaryValue);
    Bytes inside;
    bool guardsHeld = false;
    EXPECT_EQ(ReadBytesGuarded(kBinaryValue, 4, &inside, &guardsHeld), 0u);
    EXPECT_EQ(inside, Bytes(4, kGuardByte));
    RemoveKey(kBinaryValue);
    bool ran = false;
    // With the key gone, the result is false and the callback must not run, so callers can tell
    // this from a missing value.
    EXPECT_FALSE(WithKeyForLoad(kBinaryValue, [&](HKEY) { ran = true; }));
    EXPECT_FALSE(ran);
    // Asking for no access likewise yields false without running the callback.
    EXPECT_FALSE(WithStoreKey(StoreValue::VbiosVersion, StoreAccess::None, [&](HKEY) { ran = true; }));
    EXPECT_FALSE(ran);
}

TEST_F(StoreRegistryTest, FlagsStartFromZero) {
    // A value shorter than four bytes fills the low bytes and the rest stay zero: {7, 0} reads 7
    // and {0, 1} reads 0x100. Eight bytes do not fit and give 0, as does an empty value.
    const struct {
        Bytes stored;
        uint32_t flag;
    } cases[] = {
        {LittleEndian(1), 1}, {Bytes{7, 0}, 7}, {Bytes{0, 1}, 0x100}, {Pattern(8, 1), 0}, {Bytes{}, 0},
    };
    for (const auto& c : cases) {
        SeedValue(StoreValue::ShowTrayIcon, REG_DWORD, c.stored);
        // Starting from all ones makes a callback that never ran show up, since 0 is a valid
        // expected result.
        uint32_t flag = 0xFFFFFFFF;
        WithKeyForLoad(StoreValue::ShowTrayIcon, [&](HKEY key) { flag = ReadStoreFlag(key, StoreValue::ShowTrayIcon); });
        EXPECT_EQ(flag, c.flag) << c.stored.size() << " bytes";
    }
    // Removing the key and making it again leaves it without the value, which differs from the
    // empty value seeded above.
    RemoveKey(StoreValue::ShowTrayIcon);
    SeedKey(StoreValue::ShowTrayIcon);
    uint32_t flag = 0xFFFFFFFF;
    WithKeyForLoad(StoreValue::ShowTrayIcon, [&](HKEY key) { flag = ReadStoreFlag(key, StoreValue::ShowTrayIcon); });
    EXPECT_EQ(flag, 0u) << "missing";
}

TEST_F(StoreRegistryTest, TextsAreTerminatedInsideTheBufferWhateverTheirLength) {
    // 31 characters and a terminator fill a buffer of 32 exactly; with 32 characters the last one
    // gives way to the terminator.
    const std::wstring thirtyOne(31, L'a');
    const std::wstring thirtyTwo(32, L'b');
    // The change of letter makes the cut visible: 255 characters are 250 c and 5 d, while 31 are
    // all c.
    const std::wstring threeHundred = std::wstring(250, L'c') + std::wstring(50, L'd');
    // Seven bytes are three characters and a half; the stray byte must be dropped, not shown as a
    // character.
    Bytes odd = TextBytes(L"abc");
    odd.push_back('z');
    // Text that is too long is cut to fit, in contrast to byte reads, where it counts as no read
    // at all.
    const struct {
        const char* name;
        Bytes stored;
        DWORD type;
        size_t capacity;
        std::wstring shown;
    } cases[] = {
        {"short", TextBytes(L"<Ctrl><Alt>F2"), REG_SZ, 32, L"<Ctrl><Alt>F2"},
        {"31 of 32", TextBytes(thirtyOne), REG_SZ, 32, thirtyOne},
        {"fills the buffer exactly", TextBytes(thirtyTwo), REG_SZ, 32, thirtyTwo.substr(0, 31)},
        {"300 into 256", TextBytes(threeHundred), REG_SZ, 256, threeHundred.substr(0, 255)},
        {"300 into 32", TextBytes(threeHundred), REG_SZ, 32, threeHundred.substr(0, 31)},
        {"odd byte count", odd, REG_SZ, 32, L"abc"},
        {"stored with its terminator", TextBytes(std::wstring(L"ab") + L'\0'), REG_SZ, 32, L"ab"},
        {"empty", Bytes{}, REG_SZ, 32, L""},
        {"one byte", Bytes{'x'}, REG_SZ, 32, L""},
        {"binary", TextBytes(L"xy"), REG_BINARY, 32, L"xy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool guardsHeld = false;
        EXPECT_EQ(ReadTextGuarded(c.stored, c.type, c.capacity, &guardsHeld), c.shown);
        EXPECT_TRUE(guardsHeld);
    }
}

TEST_F(StoreRegistryTest, TextsAreWrittenWithoutTheirTerminatorAndDeletedTwiceWithoutHarm) {
    SeedKey(kTextValue);
    const wchar_t text[] = L"F2";
    // The length 2 leaves out the terminator, so four bytes are stored; readers therefore have to
    // terminate the text themselves.
    WithKeyForCommit(kTextValue, [&](HKEY key) { WriteStoreText(key, kTextValue, text, 2); });
    const StoredValue written = ReadStored(kTextValue);
    EXPECT_TRUE(written.present);
    EXPECT_EQ(written.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(written.data, TextBytes(L"F2"));
    // Both deletions go through one open key, so the second meets a value that is already absent.
    WithKeyForCommit(kTextValue, [&](HKEY key) {
        DeleteStoreValue(key, kTextValue);
        DeleteStoreValue(key, kTextValue);
    });
    EXPECT_FALSE(ReadStored(kTextValue).present);
}

// Only a commit's opens and the writes note failures; a load that finds no key, and the deletion
// of a value that is already absent, are no failure. A commit makes a missing user's own key when
// the driver's Device0 is there, never a machine key; what it writes or deletes is noted stored.
TEST_F(StoreRegistryTest, ACommitsFailuresAreNotedByHiveAndCause) {
    // The steps are lambdas without captures, which convert to plain function pointers; they can
    // use the constants above but no locals of the test.
    const struct {
        const char* name;
        void (*damage)();
        void (*run)();
        StoreHive hive;
        StoreFailureCause cause;
        // When false, cause goes unused, but hive still selects the someStored entry that is
        // checked.
        bool noted;      // else nothing at all is noted
        StoreValue key;  // whose key exists afterwards only when keyAfter
        bool keyAfter;
        bool stored;  // some value of hive noted stored
    } cases[] = {
        {"commit: read-only key", [] { SeedKey(kBinaryValue); MakeKeyReadOnly(kBinaryValue); },
         [] { WithKeyForCommit(kBinaryValue, [](HKEY) {}); }, StoreHive::LocalMachine, StoreFailureCause::AccessDenied, true,
         kBinaryValue, true, false},
        {"commit: missing user key, no Device0", [] { RemoveKey(StoreValue::Default3D); },
         [] { WithKeyForCommit(StoreValue::Default3D, [](HKEY) {}); }, StoreHive::CurrentUser, StoreFailureCause::KeyMissing,
         true, StoreValue::Default3D, false, false},
        {"commit: missing user key, Device0 there", [] { SeedKey(kBinaryValue); },
         [] {
             // The write is what sets someStored; the commit cases that merely open a key expect
             // it to stay false.
             WithKeyForCommit(StoreValue::Default3D,
                              [](HKEY key) { WriteStoreValue(key, StoreValue::Default3D, REG_BINARY, "abcd", 4); });
         },
         StoreHive::CurrentUser, StoreFailureCause::KeyMissing, false, StoreValue::Default3D, true, true},
        {"commit: missing Device0", [] { RemoveKey(kBinaryValue); SeedKey(StoreValue::Default3D); },
         [] { WithKeyForCommit(kBinaryValue, [](HKEY) {}); }, StoreHive::LocalMachine, StoreFailureCause::KeyMissing, true,
         kBinaryValue, false, false},
        {"load: missing key", [] { RemoveKey(kBinaryValue); }, [] { WithKeyForLoad(kBinaryValue, [](HKEY) {}); },
         StoreHive::LocalMachine, StoreFailureCause::KeyMissing, false, kBinaryValue, false, false},
        {"load: missing user key, Device0 there", [] { SeedKey(kBinaryValue); },
         [] { WithKeyForLoad(StoreValue::ShowTrayIcon, [](HKEY) {}); }, StoreHive::CurrentUser, StoreFailureCause::KeyMissing,
         false, StoreValue::ShowTrayIcon, false, false},
        {"load: read-only key", [] { SeedKey(kBinaryValue); MakeKeyReadOnly(kBinaryValue); },
         [] { WithKeyForLoad(kBinaryValue, [](HKEY) {}); }, StoreHive::LocalMachine, StoreFailureCause::AccessDenied, false,
         kBinaryValue, true, false},
        {"deleting an absent value", [] { SeedKey(kTextValue); },
         [] { WithKeyForCommit(kTextValue, [](HKEY key) { DeleteStoreValue(key, kTextValue); }); }, StoreHive::CurrentUser,
         StoreFailureCause::KeyMissing, false, kTextValue, true, true},
        {"a write through a key opened to be read", [] { SeedKey(kTextValue); },
         [] { WithKeyForLoad(kTextValue, [](HKEY key) { WriteStoreText(key, kTextValue, L"F2", 2); }); },
         StoreHive::CurrentUser, StoreFailureCause::AccessDenied, true, kTextValue, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not per case, so the registry has to be cleared here.
        ClearScratchRegistry();
        c.damage();
        // Reset after the damage and before the run, so only what the run itself does is judged.
        StoreFailures = StoreFailuresRecord{};
        c.run();
        StoreFailuresRecord expected{};
        if (c.noted) expected.failed[static_cast<int>(c.hive)][static_cast<int>(c.cause)] = true;
        // The whole table is compared, so a note under the wrong hive or cause fails as surely as
        // a missing one.
        for (int h = 0; h < kStoreHiveCount; ++h)
            for (int cause = 0; cause < kStoreFailureCauseCount; ++cause)
                EXPECT_EQ(StoreFailures.failed[h][cause], expected.failed[h][cause]) << "hive " << h << ", cause " << cause;
        EXPECT_EQ(StoreFailures.someStored[static_cast<int>(c.hive)], c.stored);
        // Lifts the read-only state some cases set, before the next case clears the registry.
        MakeKeyWritable(kBinaryValue);
        // Shows whether a commit made the key: Default3D's exists afterwards only in the case
        // where Device0 was seeded, and a load makes none.
        EXPECT_EQ(KeyExists(c.key), c.keyAfter);
    }
    // The record is shared by the process, so the last case's notes must not reach tests that run
    // later.
    StoreFailures = StoreFailuresRecord{};
}

// What a write leaves as the value's baseline is what a raw read then finds, so that the panel's
// own last write never looks like another program's: a text without its terminator, a record,
// a flag and a deletion. A value another program writes afterwards reads differently.
TEST_F(StoreRegistryTest, AWriteBecomesTheBaselineThatARawReadFinds) {
    const uint8_t record[4] = {1, 2, 3, 4};
    const DWORD flag = 1;
    const struct {
        const char* name;
        StoreValue value;
        void (*write)(HKEY key, StoreValue value, const void* data);
        const void* data;
    } cases[] = {
        {"text", kTextValue, [](HKEY key, StoreValue value, const void*) { WriteStoreText(key, value, L"<Alt>F2", 7); }, nullptr},
        {"record", kBinaryValue,
         [](HKEY key, StoreValue value, const void* data) { WriteStoreValue(key, value, REG_BINARY, data, 4); }, record},
        {"flag", StoreValue::ShowTrayIcon,
         [](HKEY key, StoreValue value, const void* data) { WriteStoreValue(key, value, REG_DWORD, data, 4); }, &flag},
        {"deletion", kTextValue, [](HKEY key, StoreValue value, const void*) { DeleteStoreValue(key, value); }, nullptr},
    };
    // As a load records it, which has the baseline follow the module's writes from then on.
    RecordStoredBaseline();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeedText(c.value, L"earlier");
        WithKeyForCommit(c.value, [&](HKEY key) { c.write(key, c.value, c.data); });
        const StoredRaw& baseline = StoreBaseline.values[static_cast<int>(c.value)].stored;
        StoredRaw now{};
        WithKeyForLoad(c.value, [&](HKEY key) { now = ReadStoredRaw(key, c.value); });
        EXPECT_TRUE(SameStored(now, baseline));
        EXPECT_EQ(now.present, c.write != cases[3].write);
        SeedText(c.value, L"later");
        WithKeyForLoad(c.value, [&](HKEY key) { now = ReadStoredRaw(key, c.value); });
        EXPECT_FALSE(SameStored(now, baseline));
    }
}

}  // namespace
