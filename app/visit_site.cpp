// The address lives in the string table so that it can change without touching code.
#include "app/visit_site.h"

#include <windows.h>
#include <shellapi.h>

#include "app/desktop_shell_open.h"
#include "app/process_elevation.h"
#include "resources/core/resource.h"
#include "settings/ui_state.h"

namespace {

void OpenDirectly(const wchar_t* address) {
    ShellExecuteW(GetDesktopWindow(), L"open", address, nullptr, nullptr, SW_SHOW);
}

const SiteOpeners kSiteOpeners = {ProcessIsElevated, OpenThroughDesktopShell, OpenDirectly};

}  // namespace

void OpenSiteAddress(const wchar_t* address, const SiteOpeners& openers) {
    if (openers.processIsElevated() && openers.openThroughDesktopShell(address)) return;
    openers.openDirectly(address);
}

void VisitSite() {
    wchar_t address[256];
    if (LoadStringW(UiState.moduleInstance, IDS_SITE_ADDRESS, address, ARRAYSIZE(address)) <= 0) return;
    OpenSiteAddress(address, kSiteOpeners);
}
