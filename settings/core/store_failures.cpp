// Storage of the commit's failures.
#include "settings/core/store_failures.h"

StoreFailuresRecord StoreFailures{};

void NoteStoreFailure(StoreHive hive, StoreFailureCause cause, uint32_t error) {
    const int h = static_cast<int>(hive);
    // The flag is tested before it is set below, so only the first Other error of a hive is kept.
    // Testing otherError for zero instead would let a later error replace a first one of 0.
    if (cause == StoreFailureCause::Other && !StoreFailures.failed[h][static_cast<int>(cause)])
        StoreFailures.otherError[h] = error;
    StoreFailures.failed[h][static_cast<int>(cause)] = true;
}

void NoteValueStored(StoreHive hive) { StoreFailures.someStored[static_cast<int>(hive)] = true; }

bool StoreFailed(const StoreFailuresRecord& failures, StoreHive hive, StoreFailureCause cause) {
    return failures.failed[static_cast<int>(hive)][static_cast<int>(cause)];
}
