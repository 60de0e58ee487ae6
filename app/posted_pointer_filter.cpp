// The hook is the thread's own (no module, this thread's id), so it sees every queue read of the
// window's thread and nothing of any other program.
#include "app/posted_pointer_filter.h"

#include "app/dpi_rescale.h"

namespace {

const UINT kPointerMessages[] = {WM_NOTIFY, WM_DPICHANGED, kGetDpiScaledSizeMessage};

// The dialog class's atom (WC_DIALOG, "#32770").
constexpr ULONG_PTR kDialogClassAtom = 0x8002;

// The thread the hook was installed on; touched by that thread only. The process ends the hook
// with the thread: nothing here needs taking down.
DWORD FilteredThread = 0;

bool IsPointerMessage(UINT message) {
    for (const UINT pointer : kPointerMessages)
        if (message == pointer) return true;
    return false;
}

bool IsControlMessage(UINT message) { return message >= WM_USER && message < WM_APP; }

bool IsDialog(HWND window) { return GetClassLongPtrW(window, GCW_ATOM) == kDialogClassAtom; }

// A child window, not itself a dialog (a page is one), of one of the thread's dialogs.
bool IsDialogControl(HWND window) {
    if (!window || IsDialog(window)) return false;
    const HWND root = GetAncestor(window, GA_ROOT);
    return root && root != window && IsDialog(root);
}

// A pop-up that a dialog's control made with the control as its parent (a tooltip): Windows makes
// the control's top-level window, the dialog, its owner.
bool IsDialogPopup(HWND window) {
    if (!window || IsDialog(window) || GetAncestor(window, GA_ROOT) != window) return false;
    const HWND owner = GetWindow(window, GW_OWNER);
    return owner && IsDialog(owner);
}

bool MayCarryPointer(const MSG& message) {
    if (IsPointerMessage(message.message)) return true;
    return IsControlMessage(message.message) && (IsDialogControl(message.hwnd) || IsDialogPopup(message.hwnd));
}

LRESULT CALLBACK FilterPostedPointers(int code, WPARAM removal, LPARAM lParam) {
    if (code == HC_ACTION) FilterPostedPointer(reinterpret_cast<MSG*>(lParam));
    return CallNextHookEx(nullptr, code, removal, lParam);
}

}  // namespace

void InstallPostedPointerFilter() {
    const DWORD thread = GetCurrentThreadId();
    if (FilteredThread == thread) return;
    if (SetWindowsHookExW(WH_GETMESSAGE, FilterPostedPointers, nullptr, thread)) FilteredThread = thread;
}

bool PostedPointerFilterInstalled() { return FilteredThread == GetCurrentThreadId(); }

void FilterPostedPointer(MSG* message) {
    if (MayCarryPointer(*message)) {
        message->message = WM_NULL;
        message->wParam = 0;
        message->lParam = 0;
    }
}

bool PointerMessageFromAnotherThread(UINT message) {
    return IsPointerMessage(message) && InSendMessageEx(nullptr) != ISMEX_NOSEND;
}
