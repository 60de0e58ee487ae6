// The address lives in the string table so that it can change without touching code.
#include "app/visit_site.h"

#include <windows.h>
#include <shellapi.h>

#include "resources/core/resource.h"
#include "settings/ui_state.h"

void VisitSite() {
    wchar_t address[256];
    if (LoadStringW(UiState.moduleInstance, IDS_SITE_ADDRESS, address, ARRAYSIZE(address)) <= 0) return;
    ShellExecuteW(GetDesktopWindow(), L"open", address, nullptr, nullptr, SW_SHOW);
}
