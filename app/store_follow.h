// Following what other programs store while the panel is open: every setting the user has not
// changed since the baseline takes the stored value, as a load of it would; a setting the user
// changed keeps the user's value until a commit.
#pragma once

#include <windows.h>

// Posted by the store's watch to the main dialog; it carries nothing, so one from elsewhere only
// has the panel look at the store.
constexpr UINT kStoreChangedMessage = WM_APP + 2;
constexpr UINT_PTR kFollowTimerId = 124;
// Changes come in bursts (a program writes a key's values one by one): they are taken together,
// this long after the last one.
constexpr UINT kFollowDelayMs = 100;

// After the first paint: the watch's thread opens the keys, not the window's.
void StartFollowingStore(HWND dialog);
void StopFollowingStore();

void OnStoreChanged(HWND dialog);
void OnFollowTimer(HWND dialog);

// Shows what another program stored since the baseline, in every setting the user did not
// change; nothing when the store still holds the baseline. Not while a commit runs: its timer
// comes again after it, and the commit follows once it has returned.
void FollowStore(HWND dialog);
