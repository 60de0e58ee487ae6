// Redirects HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE of this process to scratch keys, so tests
// never touch a real driver store.
#pragma once

#include <windows.h>

// Called once, before any test runs; the redirection lasts until EndScratchRegistry.
void BeginScratchRegistry();
void EndScratchRegistry();

// Empties both scratch hives, for a test that needs a store with nothing in it.
void ClearScratchRegistry();
