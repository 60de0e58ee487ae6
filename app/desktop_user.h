// Whose per-user rows the panel reads and writes: the desktop's user, found by the token of the
// desktop shell's process.
#pragma once

#include <string>

// The security identifier, as text, of the user this process runs as; empty when its token
// cannot be asked.
std::wstring PanelUserSid();
// The session's user, by name (WTSQuerySessionInformationW, LookupAccountNameW); empty when it
// cannot be asked.
std::wstring SessionUserSid();
// The desktop shell's: GetShellWindow's process; if the shell's process or its token cannot be
// opened, the session's user. Empty without a shell window (Wine 8 has none, on a virtual desktop
// too) or when neither can be asked.
std::wstring DesktopUserSid();

// At start-up, before the settings load: the per-user rows go to the desktop user's hive when
// that user is not the panel's own, and stay in HKEY_CURRENT_USER otherwise (also when the
// desktop's user cannot be told).
void ChoosePerUserHive();
