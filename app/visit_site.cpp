// The address lives in the string table so that it can change without touching code. The shell
// is asked off the window's thread: its cross-process COM calls never return while the shell's
// process hangs, and the window must go on answering and closing meanwhile.
#include "app/visit_site.h"

#include <shellapi.h>
#include <objbase.h>

#include <new>

#include "app/desktop_shell_open.h"
#include "app/process_elevation.h"
#include "resources/core/resource.h"
#include "settings/ui_state.h"

namespace {

constexpr int kAddressCapacity = 256;

void OpenDirectly(const wchar_t* address) {
    ShellExecuteW(GetDesktopWindow(), L"open", address, nullptr, nullptr, SW_SHOW);
}

const SiteOpeners kSiteOpeners = {ProcessIsElevated, ReachDesktopShell, AskDesktopShell,
                                  ReleaseDesktopShell, OpenDirectly,      [] { return GetTickCount64(); }};

// What a visit's thread holds, all of it its own: the openers are constant tables of the program.
struct SiteVisitRequest {
    const SiteOpeners* openers;
    ULONGLONG deadlineMs;
    wchar_t address[kAddressCapacity];
};

// The thread of the last visit, touched by the window's thread only. A plain handle: nothing
// here has a destructor that could run at exit while a given-up thread still waits in the shell.
HANDLE SiteVisitThread = nullptr;

DWORD WINAPI RunSiteVisit(void* parameter) {
    auto* request = static_cast<SiteVisitRequest*>(parameter);
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    OpenSiteAddress(request->address, request->deadlineMs, *request->openers);
    if (SUCCEEDED(apartment)) CoUninitialize();
    delete request;
    return 0;
}

}  // namespace

void OpenSiteAddress(const wchar_t* address, ULONGLONG deadlineMs, const SiteOpeners& openers) {
    if (!openers.processIsElevated()) {
        openers.openDirectly(address);
        return;
    }
    IShellDispatch2* shell = openers.reachDesktopShell();
    const bool inTime = openers.nowMs() < deadlineMs;
    if (!shell) {
        if (inTime) openers.openDirectly(address);
        return;
    }
    if (inTime) openers.askDesktopShell(shell, address);
    openers.releaseDesktopShell(shell);
}

bool SiteVisitThreadExists() { return SiteVisitThread && WaitForSingleObject(SiteVisitThread, 0) == WAIT_TIMEOUT; }

bool StartSiteVisit(const wchar_t* address, const SiteOpeners& openers) {
    if (SiteVisitThreadExists()) return false;
    auto* request = new (std::nothrow) SiteVisitRequest;
    if (!request) return false;
    request->openers = &openers;
    request->deadlineMs = openers.nowMs() + kDesktopShellBoundMs;
    lstrcpynW(request->address, address, kAddressCapacity);
    const HANDLE thread = CreateThread(nullptr, 0, RunSiteVisit, request, 0, nullptr);
    if (!thread) {
        delete request;
        return false;
    }
    if (SiteVisitThread) CloseHandle(SiteVisitThread);
    SiteVisitThread = thread;
    return true;
}

void VisitSite() {
    wchar_t address[kAddressCapacity];
    if (LoadStringW(UiState.moduleInstance, IDS_SITE_ADDRESS, address, ARRAYSIZE(address)) <= 0) return;
    StartSiteVisit(address, kSiteOpeners);
}
