// Where the store's per-user rows live: the panel's own HKEY_CURRENT_USER, unless the panel runs
// as another user than the desktop's (a standard user's "Run as administrator" with an
// administrator's password). Then they live in the desktop user's hive under HKEY_USERS, which
// that user's own tray and hotkey programs read as their HKEY_CURRENT_USER.
#pragma once

#include <windows.h>

// sid: the desktop user's security identifier as text, when that user is not the panel's own;
// null or empty for the panel's own HKEY_CURRENT_USER. HKEY_USERS\<sid> is opened now and kept
// open until the next call; a hive that does not open leaves the per-user rows without a root.
void UsePerUserHiveOf(const wchar_t* sid);

// The key every open of a per-user row starts from: HKEY_CURRENT_USER, or the desktop user's
// hive; null when that hive could not be opened (its keys then count as missing).
HKEY PerUserRoot();
