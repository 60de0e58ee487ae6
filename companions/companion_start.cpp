// The chain runs on a thread of its own with its own apartment: the shell's cross-process COM
// calls never return while the shell's process hangs, and the window must go on answering.
#include "companions/companion_start.h"

#include <shellapi.h>
#include <objbase.h>

#include <new>

#include "companions/companion_directory.h"
#include "settings/desktop_shell_open.h"
#include "settings/message_wait.h"
#include "settings/ui_state.h"

namespace {

constexpr size_t kPathCapacity = MAX_PATH + 32;

// What a start's thread holds, all of it its own, copied on the window's thread.
struct CompanionStartRequest {
    IShellDispatch2* (*reach)();
    ULONGLONG deadlineMs;
    HWND owner;
    wchar_t shellPath[kPathCapacity];
    wchar_t ownPath[kPathCapacity];
    wchar_t directory[MAX_PATH];
};

IShellDispatch2* (*g_reach)() = ReachDesktopShell;
// The last start's thread when it was given up at its bound; touched by the window's thread only.
HANDLE g_stuckStart = nullptr;

// The start's thread ends right after this call: without SEE_MASK_NOASYNC the shell may hand the
// start to work of its own that needs the calling thread to live on.
void StartItself(const CompanionStartRequest& request) {
    SHELLEXECUTEINFOW start{};
    start.cbSize = sizeof start;
    start.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    start.hwnd = request.owner;
    start.lpFile = request.ownPath;
    start.lpDirectory = request.directory;
    start.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&start);
}

DWORD WINAPI RunCompanionStart(void* parameter) {
    auto* request = static_cast<CompanionStartRequest*>(parameter);
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellDispatch2* shell = request->reach();
    const bool inTime = GetTickCount64() < request->deadlineMs;
    if (!shell) {
        if (inTime) StartItself(*request);
    } else {
        if (inTime) AskDesktopShell(shell, request->shellPath, request->directory, SW_SHOWNORMAL);
        ReleaseDesktopShell(shell);
    }
    if (SUCCEEDED(apartment)) CoUninitialize();
    delete request;
    return 0;
}

bool ShellStillStuck() {
    if (!g_stuckStart) return false;
    if (WaitForSingleObject(g_stuckStart, 0) == WAIT_TIMEOUT) return true;
    CloseHandle(g_stuckStart);
    g_stuckStart = nullptr;
    return false;
}

}  // namespace

void StartCompanion(const wchar_t* program) {
    if (ShellStillStuck()) return;
    auto* request = new (std::nothrow) CompanionStartRequest;
    if (!request) return;
    const UINT directoryLength = GetSystemDirectoryW(request->directory, MAX_PATH);
    if (directoryLength == 0 || directoryLength >= MAX_PATH || !ShellCompanionPath(program, request->shellPath, kPathCapacity) ||
        !CompanionPath(program, request->ownPath, kPathCapacity)) {
        delete request;
        return;
    }
    request->reach = g_reach;
    request->owner = UiState.mainDialog;
    request->deadlineMs = GetTickCount64() + kCompanionShellBoundMs;
    const HANDLE thread = CreateThread(nullptr, 0, RunCompanionStart, request, 0, nullptr);
    if (!thread) {
        delete request;
        return;
    }
    if (WaitForHandleTakingMessages(thread, kCompanionShellBoundMs))
        CloseHandle(thread);
    else
        g_stuckStart = thread;
}

void SetCompanionShellReach(IShellDispatch2* (*reach)()) { g_reach = reach ? reach : ReachDesktopShell; }
