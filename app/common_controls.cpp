// Loading COMCTL32 after the DLL search is restricted, instead of importing it.
#include "app/common_controls.h"

#include <commctrl.h>

#include "settings/system_library.h"

namespace {

// COMCTL32 loads uxtheme.dll by its bare name as it starts. Wine's resolves that delay import with no
// search path, which ignores SetDefaultDllDirectories, so a uxtheme.dll in the exe's folder could be
// taken (measured); loaded first by its full path, that load finds it already loaded. COMCTL32 6
// loads it anyway, so this costs nothing. Never freed.
void LoadSystemThemeLibrary() { LoadSystemLibrary(L"uxtheme.dll"); }

}  // namespace

bool RegisterCommonControlClasses() {
    using InitCommonControlsExFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    LoadSystemThemeLibrary();
    const HMODULE library = LoadLibraryW(L"comctl32.dll");
    if (!library) return false;
    const auto init = ResolveEntryPoint<InitCommonControlsExFn>(library, "InitCommonControlsEx");
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    return init && init(&classes);
}
