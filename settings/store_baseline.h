// The baseline of every value a commit writes: recorded by the load, moved on by each write of
// the registry module (told through its write listener), and the commit's choice, per value, between writing it and leaving what
// another program stored. The user changed a value when what the commit's inputs give for it
// differs from what the panel's copy gave at the baseline.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>

#include "settings/core/baseline_rule.h"
#include "settings/core/commit_inputs.h"

// Load, before any value is read: what the store holds for every value a commit writes, one key
// open at a time. A race with another program's write then leaves that program's value stored.
// From then on each write of the registry module moves the written value's baseline on.
void RecordStoredBaseline();
// Load, once the controls show what was read: what the panel's copy gives for every value.
void RecordPanelBaseline(const CommitInputsRecord& inputs);

// True when the commit's inputs give for value something other than the baseline's.
bool UserChanged(StoreValue value);
// The same for inputs taken at another time (what the controls show now).
bool ChangedFromBaseline(StoreValue value, const CommitInputsRecord& inputs);

// True when the store holds for some value a commit writes something other than the baseline's,
// or a key opens that did not at the baseline, or the other way round.
bool StoreChangedSinceBaseline();

// A commit step's key for value, as WithKeyForCommit opens it; but a user's own key that does not
// exist is made only when the user changed a value it holds. Otherwise there is nothing of the
// user's to store there: no key is made, nothing is noted, and false is returned.
bool WithKeyForCommitStep(StoreValue value, const std::function<void(HKEY)>& work);

// Inside such a step: whether the commit writes value through key. Not when another program
// changed it since the baseline and the user did not; in a key this step made, only when the user
// changed it.
bool CommitWrites(HKEY key, StoreValue value);
// The same for values that make one setting together (a display's record and ramp, the four
// rotation values): all of them or none.
bool CommitWritesAll(HKEY key, std::initializer_list<StoreValue> values);

// A check box's REG_DWORD flag, written from the commit's inputs or left as stored.
struct FlagCommit {
    bool written;
    int stored;  // the state the store holds afterwards, 0 or 1; -1 when it holds none
};
FlagCommit CommitFlag(HKEY key, StoreValue value);
