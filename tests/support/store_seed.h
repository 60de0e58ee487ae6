// Putting values into the (redirected) driver store the way other programs and regedit would,
// and reading back what a commit left there.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "settings/core/driver_store.h"

using Bytes = std::vector<uint8_t>;

// Creates the value's key if needed and stores data under the value's name with type.
void SeedValue(StoreValue value, DWORD type, const Bytes& data);
// The UTF-16 units of text as bytes, without a terminator.
Bytes TextBytes(const std::wstring& text);
void SeedText(StoreValue value, const std::wstring& text);  // REG_SZ without a terminator
void SeedScalar(StoreValue value, uint32_t scalar, DWORD type = REG_BINARY);
// Creates the value's key with nothing in it.
void SeedKey(StoreValue value);
void RemoveValue(StoreValue value);
// Deletes the key that holds value, with everything in it.
void RemoveKey(StoreValue value);

// Gives the key that holds value a DACL that lets everyone read it and nobody write it, as a
// standard user finds the driver's Device0; then one that lets everyone do everything again.
// False when the DACL could not be set.
bool MakeKeyReadOnly(StoreValue value);
bool MakeKeyWritable(StoreValue value);

// Deletes every key of the driver store in both hives, or the user's own (HKEY_CURRENT_USER) ones.
void RemoveDriverStore();
void RemoveUserKeys();
// True when the key that holds value exists.
bool KeyExists(StoreValue value);

struct StoredValue {
    bool present;
    DWORD type;
    Bytes data;
};
StoredValue ReadStored(StoreValue value);

Bytes LittleEndian(uint32_t value);
// count bytes counting up from first, wrapping at 256.
Bytes Pattern(size_t count, uint8_t first);
