// Entry point: the stack canaries' guard word, the DLL search, single-instance guard, COM, the
// desktop user's hive, the main dialog and the message loop. No IsDialogMessage: the panel has no
// dialog keyboard interface.
#include <windows.h>
#include <ntsecapi.h>
#include <objbase.h>

#include "app/desktop_user.h"
#include "app/library_search.h"
#include "app/main_dialog_start.h"
#include "app/posted_pointer_filter.h"
#include "app/single_instance.h"
#include "companions/companion_directory.h"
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

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    RestrictLibrarySearch(FindSetDefaultDllDirectories());
    ResolveVersionEntryPoints();
    if (AnotherPanelRuns()) return 0;
    CoInitialize(nullptr);
    InitCompanionDirectory();
    ChoosePerUserHive();
    const HWND dialog = CreateMainDialog(instance);
    if (!dialog) {
        CoUninitialize();
        return 1;
    }
    ShowMainDialog(dialog);

    // Without the thread's hook (Windows refused it), the main loop filters what it takes itself;
    // the commit's waits and its report's message box then take posted messages unfiltered.
    const bool filterHere = !PostedPointerFilterInstalled();
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (filterHere) FilterPostedPointer(&message);
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    return static_cast<int>(message.wParam);
}
