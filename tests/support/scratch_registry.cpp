// The scratch keys live under the real HKEY_CURRENT_USER, named by process id so that test
// programs running side by side keep apart; they are deleted at the end.
#include "tests/support/scratch_registry.h"

#include <cwchar>

namespace {

wchar_t g_scratchPath[128];
HKEY g_userScratch;
HKEY g_machineScratch;

HKEY CreateKey(const wchar_t* path) {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

void EmptyKey(HKEY key) { RegDeleteTreeW(key, nullptr); }

}  // namespace

void BeginScratchRegistry() {
    std::swprintf(g_scratchPath, 128, L"Software\\QuelvaneTests\\%lu", GetCurrentProcessId());
    RegDeleteTreeW(HKEY_CURRENT_USER, g_scratchPath);
    wchar_t path[160];
    std::swprintf(path, 160, L"%ls\\user", g_scratchPath);
    g_userScratch = CreateKey(path);
    std::swprintf(path, 160, L"%ls\\machine", g_scratchPath);
    g_machineScratch = CreateKey(path);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, g_machineScratch);
    RegOverridePredefKey(HKEY_CURRENT_USER, g_userScratch);
}

void EndScratchRegistry() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegCloseKey(g_userScratch);
    RegCloseKey(g_machineScratch);
    RegDeleteTreeW(HKEY_CURRENT_USER, g_scratchPath);
}

void SuspendMachineRedirection() { RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr); }

void ResumeMachineRedirection() { RegOverridePredefKey(HKEY_LOCAL_MACHINE, g_machineScratch); }

void ClearScratchRegistry() {
    EmptyKey(g_userScratch);
    EmptyKey(g_machineScratch);
}
