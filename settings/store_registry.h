// The one way the panel touches the registry: open the key that holds a driver-store value, do
// the work, close the key on every path. Reads count only what a successful read returned. A
// commit's key that does not open and a write that fails are noted in StoreFailures.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "settings/core/baseline_rule.h"
#include "settings/core/driver_store.h"
#include "settings/core/store_failures.h"

// What a commit step that reports a state written gives when it wrote none (its key did not
// open, or the value was left as stored).
constexpr int kNoStateWritten = -1;

// Opens the key of value's row with the given access and runs work with it; the key is closed
// before this returns. False, and no work done, when the key does not open (or access is None).
bool WithStoreKey(StoreValue value, StoreAccess access, const std::function<void(HKEY)>& work);
// The same with the access the store table gives for the settings load, or for a commit.
bool WithKeyForLoad(StoreValue value, const std::function<void(HKEY)>& work);
// A commit's key that does not open is noted as a failure of its hive. A missing user's own
// (HKEY_CURRENT_USER) key is created when the driver's Device0 exists; a machine key never is.
bool WithKeyForCommit(StoreValue value, const std::function<void(HKEY)>& work);

// For watching the store (KEY_NOTIFY): the key that holds value, null when it does not open; and
// the nearest key above it that opens (its parent, while the key exists). The caller closes both.
HKEY OpenStoreKeyToWatch(StoreValue value);
HKEY OpenStoreKeyAboveToWatch(StoreValue value);

// True when the key that holds value exists (a key that refuses to be opened exists too).
bool StoreKeyExists(StoreValue value);

// The value as the key holds it now: present or not, its type and all its bytes.
StoredRaw ReadStoredRaw(HKEY key, StoreValue value);

// Reads the value, whatever its type, and copies what was read to the front of destination,
// leaving the rest untouched. Returns the bytes copied: 0 for a missing value and for one longer
// than capacity (ERROR_MORE_DATA leaves the buffer undefined, so nothing of it is used).
DWORD ReadStoreBytes(HKEY key, StoreValue value, void* destination, DWORD capacity);

// A 4-byte flag read into a buffer cleared first: missing or too long gives 0, a shorter value
// fills only the low bytes. *bytesRead, when asked for, is the length ReadStoreBytes gave.
uint32_t ReadStoreFlag(HKEY key, StoreValue value, DWORD* bytesRead = nullptr);

// Reads a UTF-16 text of any stored length into text, cut to capacity - 1 units and always
// terminated inside text; an odd trailing byte is dropped. Returns the units placed, 0 when the
// value is missing, empty or cannot be read.
size_t ReadStoreText(HKEY key, StoreValue value, wchar_t* text, size_t capacity);
// The whole UTF-16 units the value holds now (an odd trailing byte not counted), 0 when it is
// missing or cannot be read: a buffer of this plus one takes it whole through ReadStoreText.
size_t StoredTextUnits(HKEY key, StoreValue value);

// The same as ANSI text (RegQueryValueExA converts REG_SZ data): read whole into capacity bytes
// or not at all, and terminated inside text, also when it fills the buffer exactly. False when
// nothing was read.
bool ReadStoreNarrowText(HKEY key, StoreValue value, char* text, size_t capacity);

// Told of what the store holds after each write or deletion that succeeded. Installed from above
// (the baseline, when a load records it): this module keeps no record of what it wrote.
using StoreWriteListener = void (*)(StoreValue value, const StoredRaw& stored);
void SetStoreWriteListener(StoreWriteListener listener);

// Writes size bytes of data as type; a write that fails is noted, the caller goes on, and one
// that succeeds is noted as some of its hive stored and told to the write listener.
void WriteStoreValue(HKEY key, StoreValue value, DWORD type, const void* data, DWORD size);
// Writes units UTF-16 units of text as REG_SZ, without a terminator, whatever follows them.
void WriteStoreText(HKEY key, StoreValue value, const wchar_t* text, size_t units);
// Deleting a value that is already absent is no failure: it is stored as it should be. Either
// way the listener is told of an absent value.
void DeleteStoreValue(HKEY key, StoreValue value);
