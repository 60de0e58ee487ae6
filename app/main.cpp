// Entry point: the stack canaries' guard word, the DLL search, single-instance guard, COM, the main
// dialog, the process-listing entry points and the message loop. No IsDialogMessage: the panel has
// no dialog keyboard interface.
#include <windows.h>
#include <ntsecapi.h>
#include <objbase.h>

#include "app/library_search.h"
#include "app/main_dialog.h"
#include "companions/companion_directory.h"
#include "companions/process_entry_points.h"
#include "sysinfo/version_entry_points.h"

extern "C" void* __stack_chk_guard;  // libssp's

namespace {

// libssp's own start-up code draws the guard from CryptGenRandom, which first loads the RSA
// provider (17 to 34 ms of every start under Wine), and keeps a guard already set; RtlGenRandom
// is the generator CryptGenRandom itself draws from. Priority 101 runs this before every
// constructor of default priority, libssp's included. No check sees the word change: this holds
// no guarded local, and its caller, the runtime's constructor loop, carries no canary.
__attribute__((constructor(101))) void DrawStackGuard() {
    RtlGenRandom(&__stack_chk_guard, sizeof __stack_chk_guard);
}

// An elevated instance's mutex denies a non-elevated one access: that is another instance too.
bool AnotherInstanceRuns(HANDLE mutex) {
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || (!mutex && error == ERROR_ACCESS_DENIED);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    RestrictLibrarySearch(FindSetDefaultDllDirectories());
    ResolveVersionEntryPoints();
    // Held for the whole run and never closed: the name disappears when the process ends.
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, "Quelvane");
    if (AnotherInstanceRuns(mutex)) {
        if (mutex) CloseHandle(mutex);
        return 0;
    }
    CoInitialize(nullptr);
    InitCompanionDirectory();
    const HWND dialog = CreateMainDialog(instance);
    if (!dialog) {
        CoUninitialize();
        return 1;
    }
    ShowMainDialog(dialog);
    ResolveProcessEntryPoints();

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    return static_cast<int>(message.wParam);
}
