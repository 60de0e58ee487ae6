// Stored byte forms of the records, and a full driver store as the driver leaves it, for tests
// that load, commit and compare.
#pragma once

#include "settings/core/records.h"
#include "tests/support/store_seed.h"

Bytes ColorExBytes(const ColorExRecord& record);
Bytes RampBytes(const GammaRamp& ramp);
Bytes Settings3DBytes(const Settings3D& settings);

// The colour records SeedDemoStore stores for the two displays.
ColorExRecord DemoColorEx(int slot);
extern const wchar_t kDemoLongHotKey[];

// Every value of the store, with the odd shapes found on real machines: scalars as REG_DWORD,
// DCPowerPolicyVersion missing, two hotkey texts of their own (one of 40 characters).
void SeedDemoStore();
