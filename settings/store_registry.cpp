// Key paths and value names in the store table are ASCII; they are widened here so that every
// call is a wide one and REG_SZ data arrive as UTF-16, whatever the ANSI code page.
#include "settings/store_registry.h"

#include <cstring>
#include <vector>

namespace {

constexpr size_t kNameCapacity = 96;  // longer than every key path and value name of the store

StoreWriteListener WriteListener = nullptr;

void TellWritten(StoreValue value, const StoredRaw& stored) {
    if (WriteListener) WriteListener(value, stored);
}

void Widen(const char* ascii, wchar_t (&wide)[kNameCapacity]) {
    size_t i = 0;
    for (; ascii[i] && i + 1 < kNameCapacity; ++i) wide[i] = static_cast<unsigned char>(ascii[i]);
    wide[i] = L'\0';
}

HKEY RootOf(StoreHive hive) { return hive == StoreHive::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

REGSAM SamOf(StoreAccess access) { return access == StoreAccess::Read ? KEY_READ : KEY_ALL_ACCESS; }

LSTATUS OpenStoreKey(StoreValue value, StoreAccess access, HKEY* key) {
    const DriverStoreEntry& entry = StoreEntryFor(value);
    wchar_t path[kNameCapacity];
    Widen(entry.keyPath, path);
    return RegOpenKeyExW(RootOf(entry.hive), path, 0, SamOf(access), key);
}

StoreFailureCause CauseOf(LSTATUS status) {
    if (status == ERROR_ACCESS_DENIED) return StoreFailureCause::AccessDenied;
    if (status == ERROR_FILE_NOT_FOUND) return StoreFailureCause::KeyMissing;
    return StoreFailureCause::Other;
}

void NoteFailure(StoreValue value, LSTATUS status) {
    NoteStoreFailure(StoreEntryFor(value).hive, CauseOf(status), static_cast<uint32_t>(status));
}

// Device0 is made by the driver's installation. It is opened only to learn that it is there: a
// key that refuses to be read is there too.
bool DriverInstalled() { return StoreKeyExists(StoreValue::ColorExDisplay0); }

// A user's own key is missing on an account that never ran the driver's programs (a second user
// of the machine): made here, with its parents, so that the user's options are kept. A machine
// key is never made: without it there is no driver.
LSTATUS CreateUserKey(StoreValue value, StoreAccess access, HKEY* key) {
    const DriverStoreEntry& entry = StoreEntryFor(value);
    if (entry.hive != StoreHive::CurrentUser || !DriverInstalled()) return ERROR_FILE_NOT_FOUND;
    wchar_t path[kNameCapacity];
    Widen(entry.keyPath, path);
    return RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, SamOf(access), nullptr, key,
                           nullptr);
}

bool WithOpenedKey(StoreValue value, StoreAccess access, const std::function<void(HKEY)>& work, bool forCommit) {
    if (access == StoreAccess::None) return false;
    HKEY key = nullptr;
    LSTATUS status = OpenStoreKey(value, access, &key);
    if (status == ERROR_FILE_NOT_FOUND && forCommit) status = CreateUserKey(value, access, &key);
    if (status != ERROR_SUCCESS) {
        if (forCommit) NoteFailure(value, status);
        return false;
    }
    work(key);
    RegCloseKey(key);
    return true;
}

}  // namespace

void SetStoreWriteListener(StoreWriteListener listener) { WriteListener = listener; }

HKEY OpenStoreKeyToWatch(StoreValue value) {
    const DriverStoreEntry& entry = StoreEntryFor(value);
    wchar_t path[kNameCapacity];
    Widen(entry.keyPath, path);
    HKEY key = nullptr;
    return RegOpenKeyExW(RootOf(entry.hive), path, 0, KEY_NOTIFY, &key) == ERROR_SUCCESS ? key : nullptr;
}

HKEY OpenStoreKeyAboveToWatch(StoreValue value) {
    const DriverStoreEntry& entry = StoreEntryFor(value);
    wchar_t path[kNameCapacity];
    Widen(entry.keyPath, path);
    // Each step cuts the last name off the path; the empty path opens the hive's root itself.
    for (size_t end = wcslen(path); end > 0;) {
        do --end;
        while (end > 0 && path[end] != L'\\');
        path[end] = L'\0';
        HKEY key = nullptr;
        if (RegOpenKeyExW(RootOf(entry.hive), path, 0, KEY_NOTIFY, &key) == ERROR_SUCCESS) return key;
    }
    return nullptr;
}

bool StoreKeyExists(StoreValue value) {
    HKEY key = nullptr;
    const LSTATUS status = OpenStoreKey(value, StoreAccess::Read, &key);
    if (status == ERROR_SUCCESS) RegCloseKey(key);
    return status == ERROR_SUCCESS || status == ERROR_ACCESS_DENIED;
}

bool WithStoreKey(StoreValue value, StoreAccess access, const std::function<void(HKEY)>& work) {
    return WithOpenedKey(value, access, work, false);
}

bool WithKeyForLoad(StoreValue value, const std::function<void(HKEY)>& work) {
    return WithStoreKey(value, StoreEntryFor(value).loadAccess, work);
}

bool WithKeyForCommit(StoreValue value, const std::function<void(HKEY)>& work) {
    return WithOpenedKey(value, StoreEntryFor(value).commitAccess, work, true);
}

StoredRaw ReadStoredRaw(HKEY key, StoreValue value) {
    wchar_t name[kNameCapacity];
    Widen(StoreEntryFor(value).valueName, name);
    StoredRaw raw{};
    DWORD type = 0;
    DWORD length = 0;
    LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, nullptr, &length);
    // Asked again while another program makes the value longer in between.
    for (int attempt = 0; status == ERROR_SUCCESS && attempt < 4; ++attempt) {
        raw.bytes.assign(length, 0);
        DWORD read = length;
        status = RegQueryValueExW(key, name, nullptr, &type, raw.bytes.data(), &read);
        if (status == ERROR_SUCCESS) {
            raw.bytes.resize(read);
            raw.present = true;
            raw.type = type;
            return raw;
        }
        if (status == ERROR_MORE_DATA) {
            length = read;
            status = ERROR_SUCCESS;
        }
    }
    return StoredRaw{};
}

DWORD ReadStoreBytes(HKEY key, StoreValue value, void* destination, DWORD capacity) {
    wchar_t name[kNameCapacity];
    Widen(StoreEntryFor(value).valueName, name);
    std::vector<BYTE> scratch(capacity ? capacity : 1);
    DWORD length = capacity;
    if (RegQueryValueExW(key, name, nullptr, nullptr, scratch.data(), &length) != ERROR_SUCCESS) return 0;
    if (length > capacity) return 0;
    std::memcpy(destination, scratch.data(), length);
    return length;
}

uint32_t ReadStoreFlag(HKEY key, StoreValue value, DWORD* bytesRead) {
    BYTE bytes[4] = {};
    const DWORD read = ReadStoreBytes(key, value, bytes, sizeof bytes);
    if (bytesRead) *bytesRead = read;
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

size_t ReadStoreText(HKEY key, StoreValue value, wchar_t* text, size_t capacity) {
    if (capacity == 0) return 0;
    text[0] = L'\0';
    wchar_t name[kNameCapacity];
    Widen(StoreEntryFor(value).valueName, name);
    // A text that does not fit is asked for its size and read again whole, then cut, so that it
    // is shown as far as the edit can hold it rather than lost.
    std::vector<wchar_t> scratch(capacity);
    DWORD length = static_cast<DWORD>(capacity * sizeof(wchar_t));
    LSTATUS status = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(scratch.data()), &length);
    if (status == ERROR_MORE_DATA) {
        scratch.assign(length / sizeof(wchar_t) + 1, L'\0');
        length = static_cast<DWORD>(scratch.size() * sizeof(wchar_t));
        status = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(scratch.data()), &length);
    }
    if (status != ERROR_SUCCESS || length > scratch.size() * sizeof(wchar_t)) return 0;
    size_t units = length / sizeof(wchar_t);
    if (units > capacity - 1) units = capacity - 1;
    std::memcpy(text, scratch.data(), units * sizeof(wchar_t));
    text[units] = L'\0';
    return units;
}

size_t StoredTextUnits(HKEY key, StoreValue value) {
    wchar_t name[kNameCapacity];
    Widen(StoreEntryFor(value).valueName, name);
    DWORD length = 0;
    if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &length) != ERROR_SUCCESS) return 0;
    return length / sizeof(wchar_t);
}

bool ReadStoreNarrowText(HKEY key, StoreValue value, char* text, size_t capacity) {
    if (capacity == 0) return false;
    text[0] = '\0';
    std::vector<BYTE> scratch(capacity);
    DWORD length = static_cast<DWORD>(capacity);
    if (RegQueryValueExA(key, StoreEntryFor(value).valueName, nullptr, nullptr, scratch.data(), &length) != ERROR_SUCCESS ||
        length > capacity)
        return false;
    const size_t kept = length < capacity ? length : capacity - 1;
    std::memcpy(text, scratch.data(), kept);
    text[kept] = '\0';
    return true;
}

void WriteStoreValue(HKEY key, StoreValue value, DWORD type, const void* data, DWORD size) {
    wchar_t name[kNameCapacity];
    Widen(StoreEntryFor(value).valueName, name);
    const LSTATUS status = RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    if (status == ERROR_SUCCESS) {
        NoteValueStored(StoreEntryFor(value).hive);
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        TellWritten(value, StoredRaw{true, type, std::vector<uint8_t>(bytes, bytes + size)});
    } else
        NoteFailure(value, status);
}

void WriteStoreText(HKEY key, StoreValue value, const wchar_t* text, size_t units) {
    // RegSetValueExW counts in a terminator when the unit right after string data is zero (Wine
    // does so, and the API asks for one); the data go from a copy whose next unit is not zero.
    std::vector<wchar_t> data(text, text + units);
    data.push_back(L'\xFFFF');
    WriteStoreValue(key, value, REG_SZ, data.data(), static_cast<DWORD>(units * sizeof(wchar_t)));
}

void DeleteStoreValue(HKEY key, StoreValue value) {
    wchar_t name[kNameCapacity];
    Widen(StoreEntryFor(value).valueName, name);
    const LSTATUS status = RegDeleteValueW(key, name);
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) {
        NoteValueStored(StoreEntryFor(value).hive);
        TellWritten(value, StoredRaw{});
    } else
        NoteFailure(value, status);
}
