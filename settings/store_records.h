// The registry module's typed reads and writes: the driver's records and 32-bit values, in their
// stored byte order, through the same key as the rest of the module.
#pragma once

#include <windows.h>

#include <cstdint>

#include "settings/core/records.h"
#include "settings/store_registry.h"

// Reads value over the front of record, as a read straight into the record would: a short value
// replaces only the leading bytes, a missing or too long one nothing. Returns the bytes read.
DWORD ReadStoreRecord(HKEY key, StoreValue value, ColorExRecord& record);
DWORD ReadStoreRecord(HKEY key, StoreValue value, GammaRamp& record);
DWORD ReadStoreRecord(HKEY key, StoreValue value, Settings3D& record);

// Each record whole as REG_BINARY.
void WriteStoreRecord(HKEY key, StoreValue value, const ColorExRecord& record);
void WriteStoreRecord(HKEY key, StoreValue value, const GammaRamp& record);
void WriteStoreRecord(HKEY key, StoreValue value, const Settings3D& record);

// A 32-bit driver value: only a read of exactly 4 bytes counts, anything else gives 0.
uint32_t ReadStoreScalar(HKEY key, StoreValue value);
// Written as 4 bytes of REG_BINARY, the type the driver keeps them in.
void WriteStoreScalar(HKEY key, StoreValue value, uint32_t scalar);
// A check box state written as REG_DWORD, the type the tray and hotkey programs read.
void WriteStoreDword(HKEY key, StoreValue value, DWORD state);
