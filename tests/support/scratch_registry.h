// Redirects HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE of this process to scratch keys, so tests
// never touch a real driver store.
#pragma once

#include <windows.h>

// Called once, before any test runs; the redirection lasts until EndScratchRegistry.
void BeginScratchRegistry();
void EndScratchRegistry();

// Lets HKEY_LOCAL_MACHINE reach the real hive again, for code that reads the system's own
// keys (DxDiag does), until ResumeMachineRedirection.
void SuspendMachineRedirection();
void ResumeMachineRedirection();

// Empties both scratch hives, for a test that needs a store with nothing in it.
void ClearScratchRegistry();
