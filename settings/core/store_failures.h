// What a commit could not store: by hive and by cause, noted by the registry module as the
// commit's steps open their keys and write their values, and said to the user after the commit.
#pragma once

#include <cstdint>

#include "settings/core/driver_store.h"

// UserHiveClosed: the user's own options belong to the desktop's user, whose hive did not open.
enum class StoreFailureCause { AccessDenied, KeyMissing, Other, UserHiveClosed };

constexpr int kStoreHiveCount = 2;          // StoreHive::CurrentUser, StoreHive::LocalMachine
constexpr int kStoreFailureCauseCount = 4;  // StoreFailureCause's values

struct StoreFailuresRecord {
    bool failed[kStoreHiveCount][kStoreFailureCauseCount];
    uint32_t otherError[kStoreHiveCount];  // the first error of cause Other in that hive, to name it
    bool someStored[kStoreHiveCount];      // a value of that hive was written or deleted: a failure there left it partly stored
};

// The failures of the commit running now, or of the last one; each commit starts it empty.
extern StoreFailuresRecord StoreFailures;

void NoteStoreFailure(StoreHive hive, StoreFailureCause cause, uint32_t error);
void NoteValueStored(StoreHive hive);
bool StoreFailed(const StoreFailuresRecord& failures, StoreHive hive, StoreFailureCause cause);
