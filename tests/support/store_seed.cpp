/*
 * Puts registry values, keys and access rights in place for tests of the driver store and reads
 * them back. A StoreValue leads through StoreEntryFor to a hive, a key path and a value name, and
 * the per-value functions find their target that way, while the bulk removals use fixed paths.
 * Seeding goes through SeedValue, which creates the key when it is missing. No handle is kept
 * between calls, so the registry itself is the only shared state.
 */
#include "tests/support/store_seed.h"

#include <aclapi.h>

#include <string>

namespace {

// Widens byte by byte without a code page, so it is right for ASCII text only.
std::wstring Wide(const char* ascii) { return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii)); }

HKEY Root(const DriverStoreEntry& entry) {
    return entry.hive == StoreHive::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// Opens the key if it exists and otherwise creates it, with its missing parents. The caller has to
// close the handle.
HKEY CreateKeyOf(StoreValue value) {
    const DriverStoreEntry& entry = StoreEntryFor(value);
    HKEY key = nullptr;
    RegCreateKeyExW(Root(entry), Wide(entry.keyPath).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

// One entry for Everyone, not inherited from the parent key.
bool SetEveryoneAccess(StoreValue value, DWORD access) {
    const DriverStoreEntry& entry = StoreEntryFor(value);
    HKEY key = nullptr;
    // Asks for nothing beyond reading and writing the DACL. After MakeKeyReadOnly a request for
    // KEY_ALL_ACCESS would be refused, while the key's owner still gets these two rights, which is
    // how MakeKeyWritable can undo it.
    if (RegOpenKeyExW(Root(entry), Wide(entry.keyPath).c_str(), 0, READ_CONTROL | WRITE_DAC, &key) != ERROR_SUCCESS)
        return false;
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof sid;
    bool set = false;
    if (CreateWellKnownSid(WinWorldSid, nullptr, sid, &sidSize)) {
        EXPLICIT_ACCESSW grant{};
        grant.grfAccessPermissions = access;
        grant.grfAccessMode = SET_ACCESS;
        grant.grfInheritance = NO_INHERITANCE;
        grant.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        grant.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
        grant.Trustee.ptstrName = reinterpret_cast<LPWSTR>(sid);
        PACL acl = nullptr;
        // With no old list to merge into, the new one holds this single entry, so whatever the key
        // granted before is gone.
        if (SetEntriesInAclW(1, &grant, nullptr, &acl) == ERROR_SUCCESS) {
            // The PROTECTED flag keeps the parent's inheritable entries out; with them, an
            // inherited write grant could outlive KEY_READ.
            set = SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                  nullptr, nullptr, acl, nullptr) == ERROR_SUCCESS;
            LocalFree(acl);
        }
    }
    RegCloseKey(key);
    return set;
}

}  // namespace

bool MakeKeyReadOnly(StoreValue value) { return SetEveryoneAccess(value, KEY_READ); }

bool MakeKeyWritable(StoreValue value) { return SetEveryoneAccess(value, KEY_ALL_ACCESS); }

void SeedValue(StoreValue value, DWORD type, const Bytes& data) {
    const HKEY key = CreateKeyOf(value);
    // Non-zero bytes after the data, or RegSetValueExW would count a terminator into string types.
    Bytes padded = data;
    padded.insert(padded.end(), {0xFF, 0xFF});
    // The length is that of data, so the two padding bytes are not stored.
    RegSetValueExW(key, Wide(StoreEntryFor(value).valueName).c_str(), 0, type, padded.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
}

// L"AB" becomes 41 00 42 00.
Bytes TextBytes(const std::wstring& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    return Bytes(bytes, bytes + text.size() * sizeof(wchar_t));
}

void SeedText(StoreValue value, const std::wstring& text) { SeedValue(value, REG_SZ, TextBytes(text)); }

void SeedScalar(StoreValue value, uint32_t scalar, DWORD type) { SeedValue(value, type, LittleEndian(scalar)); }

void SeedKey(StoreValue value) { RegCloseKey(CreateKeyOf(value)); }

// Creates the key if it is missing, so afterwards the key is there without the value.
void RemoveValue(StoreValue value) {
    const HKEY key = CreateKeyOf(value);
    RegDeleteValueW(key, Wide(StoreEntryFor(value).valueName).c_str());
    RegCloseKey(key);
}

void RemoveKey(StoreValue value) {
    const DriverStoreEntry& entry = StoreEntryFor(value);
    // RegDeleteKeyW refuses a key that has subkeys, so the tree goes first. Results are ignored,
    // as the key may already be gone.
    RegDeleteTreeW(Root(entry), Wide(entry.keyPath).c_str());
    RegDeleteKeyW(Root(entry), Wide(entry.keyPath).c_str());
}

void RemoveDriverStore() {
    RemoveUserKeys();
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Services\\rava");
}

void RemoveUserKeys() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vuvuz"); }

bool KeyExists(StoreValue value) {
    const DriverStoreEntry& entry = StoreEntryFor(value);
    HKEY key = nullptr;
    if (RegOpenKeyExW(Root(entry), Wide(entry.keyPath).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

StoredValue ReadStored(StoreValue value) {
    const DriverStoreEntry& entry = StoreEntryFor(value);
    StoredValue stored{false, REG_NONE, {}};
    HKEY key = nullptr;
    if (RegOpenKeyExW(Root(entry), Wide(entry.keyPath).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return stored;
    const std::wstring name = Wide(entry.valueName);
    DWORD length = 0;
    // The first query gives only type and size; the second fetches the bytes. An empty value
    // counts as present, with no data.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &stored.type, nullptr, &length) == ERROR_SUCCESS) {
        stored.data.resize(length);
        stored.present = RegQueryValueExW(key, name.c_str(), nullptr, &stored.type, stored.data.data(), &length) ==
                         ERROR_SUCCESS;
        stored.data.resize(length);
    }
    RegCloseKey(key);
    return stored;
}

// Lowest byte first whatever the machine's order: 0x01020304 gives 04 03 02 01.
Bytes LittleEndian(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

Bytes Pattern(size_t count, uint8_t first) {
    Bytes bytes(count);
    // The cast does the wrapping: Pattern(4, 0xFE) gives FE FF 00 01.
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}
