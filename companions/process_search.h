// Finding the driver's companion programs among the running processes by executable name, and
// restarting them.
#pragma once

// 1 when at least one process whose name contains name (case-insensitive, under the user's
// locale) could be opened with terminate rights, else 0. With terminate set, every such process
// is terminated. The panel's own process and processes of other sessions are never treated.
int FindProcessByName(const char* name, bool terminate);

// Terminates every running instance and starts a new one from the companion directory.
void RestartHotKeyProcess();
void RestartPersistenceProcess();
