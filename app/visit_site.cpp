// The address lives in the string table so that it can change without touching code. The shell
// is asked off the window's thread: its cross-process COM calls never return while the shell's
// process hangs, and the window must go on answering and closing meanwhile.
#include "app/visit_site.h"

#include <shellapi.h>
#include <objbase.h>

#include <new>
#include <string>

#include "app/core/label_catalogue.h"
#include "app/process_elevation.h"
#include "resources/core/resource.h"
#include "settings/desktop_shell_open.h"
#include "settings/ui_state.h"

namespace {

constexpr int kAddressCapacity = 256;

// The visit's thread ends right after this call: without SEE_MASK_NOASYNC the shell may hand the
// start to work of its own that needs the calling thread to live on.
void OpenDirectly(const wchar_t* address) {
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof open;
    open.fMask = SEE_MASK_NOASYNC;
    open.hwnd = GetDesktopWindow();
    open.lpVerb = L"open";
    open.lpFile = address;
    open.nShow = SW_SHOW;
    ShellExecuteExW(&open);
}

void AskShellToOpen(IShellDispatch2* shell, const wchar_t* address) { AskDesktopShell(shell, address, nullptr, SW_SHOW); }

// A standard message box, whose text Ctrl+C copies. It belongs to the visit's thread, which ends
// when the user closes it; it has no owner there, so the panel's window stays as it is. The
// caption is the window's, read without sending the window's thread a message.
void ShowAddress(const wchar_t* address, bool japanese) {
    const std::wstring text =
        std::wstring(japanese ? kSiteAddressNotice.japanese : kSiteAddressNotice.english) + L"\n\n" + address;
    wchar_t caption[128] = {};
    InternalGetWindowText(UiState.mainDialog, caption, static_cast<int>(sizeof caption / sizeof caption[0]));
    MessageBoxW(nullptr, text.c_str(), caption, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

const SiteOpeners kSiteOpeners = {ProcessIsElevated, ReachDesktopShell, AskShellToOpen, ReleaseDesktopShell,
                                  OpenDirectly,      ShowAddress,       [] { return GetTickCount64(); }};

// What a visit's thread holds, all of it its own: the openers are constant tables of the program.
struct SiteVisitRequest {
    const SiteOpeners* openers;
    ULONGLONG deadlineMs;
    bool japanese;
    wchar_t address[kAddressCapacity];
};

// The last visit's thread and its bound, and the threads of visits abandoned at their bound, all
// touched by the window's thread only. Plain handles: nothing here has a destructor that could run
// at exit while an abandoned thread still waits in the shell.
HANDLE SiteVisitThread = nullptr;
ULONGLONG SiteVisitDeadlineMs = 0;
HANDLE AbandonedVisitThreads[kAbandonedVisitCap] = {};

bool Runs(HANDLE thread) { return thread && WaitForSingleObject(thread, 0) == WAIT_TIMEOUT; }

// A slot of an abandoned thread that has ended (its handle closed), or an empty one; null when
// every slot holds a thread that still runs.
HANDLE* FreeAbandonedSlot() {
    for (HANDLE& slot : AbandonedVisitThreads) {
        if (Runs(slot)) continue;
        if (slot) CloseHandle(slot);
        slot = nullptr;
        return &slot;
    }
    return nullptr;
}

DWORD WINAPI RunSiteVisit(void* parameter) {
    auto* request = static_cast<SiteVisitRequest*>(parameter);
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    OpenSiteAddress(request->address, request->japanese, request->deadlineMs, *request->openers);
    if (SUCCEEDED(apartment)) CoUninitialize();
    delete request;
    return 0;
}

}  // namespace

void OpenSiteAddress(const wchar_t* address, bool japanese, ULONGLONG deadlineMs, const SiteOpeners& openers) {
    if (!openers.processIsElevated()) {
        openers.openDirectly(address);
        return;
    }
    IShellDispatch2* shell = openers.reachDesktopShell();
    const bool inTime = openers.nowMs() < deadlineMs;
    if (!shell) {
        if (inTime) openers.showAddress(address, japanese);
        return;
    }
    if (inTime) openers.askDesktopShell(shell, address);
    openers.releaseDesktopShell(shell);
}

bool SiteVisitThreadExists() {
    if (Runs(SiteVisitThread)) return true;
    for (const HANDLE thread : AbandonedVisitThreads)
        if (Runs(thread)) return true;
    return false;
}

bool StartSiteVisit(const wchar_t* address, bool japanese, const SiteOpeners& openers) {
    const ULONGLONG now = openers.nowMs();
    HANDLE* abandonedSlot = nullptr;
    if (Runs(SiteVisitThread)) {
        if (now < SiteVisitDeadlineMs) return false;
        abandonedSlot = FreeAbandonedSlot();
        if (!abandonedSlot) return false;
    }
    auto* request = new (std::nothrow) SiteVisitRequest;
    if (!request) return false;
    const ULONGLONG deadlineMs = now + kDesktopShellBoundMs;
    request->openers = &openers;
    request->deadlineMs = deadlineMs;
    request->japanese = japanese;
    lstrcpynW(request->address, address, kAddressCapacity);
    const HANDLE thread = CreateThread(nullptr, 0, RunSiteVisit, request, 0, nullptr);
    if (!thread) {
        delete request;
        return false;
    }
    if (abandonedSlot)
        *abandonedSlot = SiteVisitThread;
    else if (SiteVisitThread)
        CloseHandle(SiteVisitThread);
    SiteVisitThread = thread;
    SiteVisitDeadlineMs = deadlineMs;  // the request is the thread's, and may be gone already
    return true;
}

void VisitSite() {
    wchar_t address[kAddressCapacity];
    if (LoadStringW(UiState.moduleInstance, IDS_SITE_ADDRESS, address, ARRAYSIZE(address)) <= 0) return;
    StartSiteVisit(address, UiState.japaneseUi, kSiteOpeners);
}
