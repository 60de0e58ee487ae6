#include "settings/store_baseline.h"

#include "settings/store_records.h"
#include "settings/store_registry.h"

namespace {

// Set while a step works in a user's own key that it has just made.
bool keyMadeByThisStep = false;

bool Written(StoreValue value) { return StoreEntryFor(value).typeWritten != StoreType::None; }

BaselineValue& BaselineOf(StoreValue value) { return StoreBaseline.values[static_cast<int>(value)]; }

bool UserChangedAnyInKeyOf(StoreValue value) {
    for (const DriverStoreEntry& entry : kDriverStore)
        if (Written(entry.id) && SameStoreKey(entry.id, value) && UserChanged(entry.id)) return true;
    return false;
}

// A write or deletion of value left stored, which the running commit's inputs gave.
void NoteBaselineWritten(StoreValue value, const StoredRaw& stored) {
    BaselineValue& baseline = BaselineOf(value);
    baseline.stored = stored;
    baseline.panel = PanelBytes(value, CommitInputs);
    baseline.panelTaken = true;
}

// The stored side of every value as the store holds it now, one key open at a time.
void ReadStoredNow(StoreBaselineRecord& into) {
    // The table keeps the rows of a key together: one open per run of rows.
    for (int first = 0; first < kStoreValueCount;) {
        const StoreValue head = kDriverStore[first].id;
        int end = first + 1;
        while (end < kStoreValueCount && SameStoreKey(kDriverStore[end].id, head)) ++end;
        for (int i = first; i < end; ++i) into.values[i].stored = StoredRaw{};
        const bool opened = WithStoreKey(head, StoreAccess::Read, [&into, first, end](HKEY key) {
            for (int i = first; i < end; ++i)
                if (Written(kDriverStore[i].id)) into.values[i].stored = ReadStoredRaw(key, kDriverStore[i].id);
        });
        for (int i = first; i < end; ++i) into.values[i].keyRead = opened;
        first = end;
    }
}

}  // namespace

void RecordStoredBaseline() {
    SetStoreWriteListener(NoteBaselineWritten);
    ReadStoredNow(StoreBaseline);
}

bool StoreChangedSinceBaseline() {
    StoreBaselineRecord now{};
    ReadStoredNow(now);
    for (int i = 0; i < kStoreValueCount; ++i)
        if (now.values[i].keyRead != StoreBaseline.values[i].keyRead ||
            !SameStored(now.values[i].stored, StoreBaseline.values[i].stored))
            return true;
    return false;
}

void RecordPanelBaseline(const CommitInputsRecord& inputs) {
    for (const DriverStoreEntry& entry : kDriverStore) {
        BaselineValue& baseline = BaselineOf(entry.id);
        // A reload (language switch) that cannot open a key leaves its controls and the working
        // copy as they were, the user's changes included: they still count as changes. The texts
        // are shown afresh by every load, read or not.
        if (baseline.panelTaken && !baseline.keyRead && entry.typeWritten != StoreType::Text) continue;
        baseline.panel = PanelBytes(entry.id, inputs);
        baseline.panelTaken = true;
    }
}

bool UserChanged(StoreValue value) { return ChangedFromBaseline(value, CommitInputs); }

bool ChangedFromBaseline(StoreValue value, const CommitInputsRecord& inputs) {
    return PanelBytes(value, inputs) != BaselineOf(value).panel;
}

bool WithKeyForCommitStep(StoreValue value, const std::function<void(HKEY)>& work) {
    const bool missing = StoreEntryFor(value).hive == StoreHive::CurrentUser && !StoreKeyExists(value);
    if (missing && !UserChangedAnyInKeyOf(value)) return false;
    keyMadeByThisStep = missing;
    const bool opened = WithKeyForCommit(value, work);
    keyMadeByThisStep = false;
    return opened;
}

bool CommitWrites(HKEY key, StoreValue value) { return CommitWritesAll(key, {value}); }

bool CommitWritesAll(HKEY key, std::initializer_list<StoreValue> values) {
    for (const StoreValue value : values)
        if (UserChanged(value)) return true;
    for (const StoreValue value : values)
        if (ChangedOnlyElsewhere(BaselineOf(value), ReadStoredRaw(key, value), PanelBytes(value, CommitInputs))) return false;
    return !keyMadeByThisStep;
}

FlagCommit CommitFlag(HKEY key, StoreValue value) {
    if (CommitWrites(key, value)) {
        const DWORD state = CommitInputs.checked[static_cast<int>(value)] ? 1 : 0;
        WriteStoreDword(key, value, state);
        return {true, static_cast<int>(state)};
    }
    DWORD bytesRead = 0;
    const uint32_t flag = ReadStoreFlag(key, value, &bytesRead);
    return {false, bytesRead ? (flag != 0 ? 1 : 0) : -1};
}
