// What the store held for each value a commit writes when this panel last read or wrote it, with
// what the panel's own copy gave for that value then. A commit compares both with the present: a
// value that another program changed, while the panel's copy still gives what it gave, is left as
// that program stored it.
#pragma once

#include <cstdint>
#include <vector>

#include "settings/core/driver_store.h"

// A value as the registry holds it: present or not, its type number and its bytes. A value longer
// than any row can use is not read: it is known by its type and length alone.
struct StoredRaw {
    bool present;
    uint32_t type;
    std::vector<uint8_t> bytes;
    uint32_t unreadLength = 0;  // the length of such a value (bytes then empty); 0 for a value read
};

bool SameStored(const StoredRaw& a, const StoredRaw& b);

struct BaselineValue {
    StoredRaw stored;
    std::vector<uint8_t> panel;  // what the panel's copy gave for the value (PanelBytes)
    bool panelTaken;             // panel was taken by some load or write
    bool keyRead;                // the last load opened the value's key
};

struct StoreBaselineRecord {
    BaselineValue values[kStoreValueCount];
};

// Retaken by every load; a value's entry moves on when a commit writes or deletes it.
extern StoreBaselineRecord StoreBaseline;

// True when the store now holds something other than the baseline while the panel's copy still
// gives what it gave then: another program changed the value and the user did not.
bool ChangedOnlyElsewhere(const BaselineValue& baseline, const StoredRaw& now, const std::vector<uint8_t>& panelNow);
