// The hook is the thread's own (no module, this thread's id), so it sees every queue read of the
// window's thread and nothing of any other program.
#include "app/posted_pointer_filter.h"

#include "app/dpi_rescale.h"

namespace {

const UINT kPointerMessages[] = {WM_NOTIFY, WM_DPICHANGED, kGetDpiScaledSizeMessage};

// The thread the hook was installed on; touched by that thread only. The process ends the hook
// with the thread: nothing here needs taking down.
DWORD FilteredThread = 0;

bool IsPointerMessage(UINT message) {
    for (const UINT pointer : kPointerMessages)
        if (message == pointer) return true;
    return false;
}

LRESULT CALLBACK FilterPostedPointers(int code, WPARAM removal, LPARAM lParam) {
    if (code == HC_ACTION) {
        auto* message = reinterpret_cast<MSG*>(lParam);
        if (IsPointerMessage(message->message)) {
            message->message = WM_NULL;
            message->wParam = 0;
            message->lParam = 0;
        }
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}

}  // namespace

void InstallPostedPointerFilter() {
    const DWORD thread = GetCurrentThreadId();
    if (FilteredThread == thread) return;
    if (SetWindowsHookExW(WH_GETMESSAGE, FilterPostedPointers, nullptr, thread)) FilteredThread = thread;
}

bool NotifySentFromAnotherThread() { return InSendMessageEx(nullptr) != ISMEX_NOSEND; }
