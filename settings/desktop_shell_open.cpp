// The desktop's shell window runs in the desktop user's process (explorer), so what its
// ShellExecute starts gets that process's token, not an elevated caller's. The chain: the shell
// windows' desktop entry, its top-level browser, the browser's active view, the view's background
// object and its Shell.Application, whose ShellExecute runs the verb in the desktop's process.
#include "settings/desktop_shell_open.h"

#include <windows.h>
#include <exdisp.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>

namespace {

// The reference a call gave back, or null. Only a plain success counts (FindWindowSW answers
// S_FALSE when no window matches); a failed call leaves nothing to release.
template <typename Interface, typename Call>
Interface* Obtain(Call call) {
    Interface* object = nullptr;
    const HRESULT result = call(&object);
    if (result == S_OK && object) return object;
    if (SUCCEEDED(result) && object) object->Release();
    return nullptr;
}

// One link of the chain: takes over from's reference and releases it, whatever the answer.
template <typename Interface, typename From, typename Call>
Interface* Next(From* from, Call call) {
    if (!from) return nullptr;
    Interface* next = Obtain<Interface>([&](Interface** out) { return call(from, out); });
    from->Release();
    return next;
}

template <typename Interface, typename From>
Interface* Query(From* from, REFIID id) {
    return Next<Interface>(
        from, [&](From* object, Interface** out) { return object->QueryInterface(id, reinterpret_cast<void**>(out)); });
}

IDispatch* DesktopWindow(IShellWindows* windows) {
    VARIANT location;
    VariantInit(&location);
    location.vt = VT_I4;
    location.lVal = CSIDL_DESKTOP;
    VARIANT root;
    VariantInit(&root);
    long handle = 0;
    IDispatch* desktop = Next<IDispatch>(windows, [&](IShellWindows* shellWindows, IDispatch** out) {
        return shellWindows->FindWindowSW(&location, &root, SWC_DESKTOP, &handle, SWFO_NEEDDISPATCH, out);
    });
    VariantClear(&location);
    VariantClear(&root);
    return desktop;
}

}  // namespace

IShellDispatch2* ReachDesktopShell() {
    IShellWindows* windows = Obtain<IShellWindows>([](IShellWindows** out) {
        return CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows,
                                reinterpret_cast<void**>(out));
    });
    IServiceProvider* provider = Query<IServiceProvider>(DesktopWindow(windows), IID_IServiceProvider);
    IShellBrowser* browser = Next<IShellBrowser>(provider, [](IServiceProvider* services, IShellBrowser** out) {
        return services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, reinterpret_cast<void**>(out));
    });
    IShellView* view = Next<IShellView>(
        browser, [](IShellBrowser* topLevel, IShellView** out) { return topLevel->QueryActiveShellView(out); });
    IDispatch* background = Next<IDispatch>(view, [](IShellView* shellView, IDispatch** out) {
        return shellView->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, reinterpret_cast<void**>(out));
    });
    IShellFolderViewDual* folderView = Query<IShellFolderViewDual>(background, IID_IShellFolderViewDual);
    IDispatch* application = Next<IDispatch>(
        folderView, [](IShellFolderViewDual* dual, IDispatch** out) { return dual->get_Application(out); });
    return Query<IShellDispatch2>(application, IID_IShellDispatch2);
}

void AskDesktopShell(IShellDispatch2* shell, const wchar_t* file, const wchar_t* directory, int show) {
    BSTR name = SysAllocString(file);
    VARIANT arguments, folder, operation, window;
    VariantInit(&arguments);
    VariantInit(&folder);
    VariantInit(&operation);
    VariantInit(&window);
    if (directory) {
        folder.vt = VT_BSTR;
        folder.bstrVal = SysAllocString(directory);
    }
    operation.vt = VT_BSTR;
    operation.bstrVal = SysAllocString(L"open");
    window.vt = VT_I4;
    window.lVal = show;
    const bool complete = name && operation.bstrVal && (!directory || folder.bstrVal);
    if (complete) shell->ShellExecute(name, arguments, folder, operation, window);
    VariantClear(&arguments);
    VariantClear(&folder);
    VariantClear(&operation);
    VariantClear(&window);
    SysFreeString(name);
}

void ReleaseDesktopShell(IShellDispatch2* shell) { shell->Release(); }
