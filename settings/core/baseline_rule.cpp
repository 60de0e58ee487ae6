#include "settings/core/baseline_rule.h"

StoreBaselineRecord StoreBaseline{};

bool SameStored(const StoredRaw& a, const StoredRaw& b) {
    if (a.present != b.present) return false;
    return !a.present || (a.type == b.type && a.bytes == b.bytes && a.unreadLength == b.unreadLength);
}

bool ChangedOnlyElsewhere(const BaselineValue& baseline, const StoredRaw& now, const std::vector<uint8_t>& panelNow) {
    return !SameStored(baseline.stored, now) && panelNow == baseline.panel;
}
