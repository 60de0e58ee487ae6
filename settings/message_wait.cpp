// MsgWaitForMultipleObjectsEx alone does not keep a window alive: the system takes a thread that
// does not take its messages for hung after 5 s, however it waits. So every wake takes the queue.
#include "settings/message_wait.h"

namespace {

// The user's input: keyboard, mouse in the client area, mouse over the frame.
const struct {
    UINT first;
    UINT last;
} kInputRanges[] = {{WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEFIRST, WM_MOUSELAST}, {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK}};

bool IsInput(UINT message) {
    for (const auto& range : kInputRanges)
        if (message >= range.first && message <= range.last) return true;
    return false;
}

// At most one quit matters: the last one taken gives the exit code, as PostQuitMessage does.
struct HeldQuit {
    bool held;
    WPARAM code;
};
HeldQuit g_heldQuit{false, 0};

// A wait whose wake fails (MsgWaitForMultipleObjectsEx gives WAIT_FAILED) goes on taking the
// queue at this interval.
constexpr DWORD kFallbackPollMs = 10;

// Takes what is queued now.
void TakeQueuedMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            g_heldQuit = HeldQuit{true, message.wParam};
            continue;
        }
        if (IsInput(message.message)) continue;
        DispatchMessageW(&message);
    }
}

// Until something is queued, done (if any) is signalled, or left has passed. Once the wake has
// failed, it polls: the wait itself must not end early, since its worker may still run.
DWORD Wake(HANDLE done, DWORD left, bool* wakeFailed) {
    if (!*wakeFailed) {
        const DWORD woken =
            MsgWaitForMultipleObjectsEx(done ? 1 : 0, done ? &done : nullptr, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken != WAIT_FAILED) return woken;
        *wakeFailed = true;
    }
    const DWORD slice = left < kFallbackPollMs ? left : kFallbackPollMs;
    const DWORD signalled = done ? WaitForSingleObject(done, slice) : WAIT_FAILED;
    if (signalled == WAIT_FAILED) Sleep(slice);
    return signalled == WAIT_OBJECT_0 ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

// Until done is signalled (null: never) or the time is up; true when done was signalled.
bool WaitFor(HANDLE done, DWORD milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    bool wakeFailed = false;
    for (;;) {
        TakeQueuedMessages();
        DWORD left = INFINITE;
        if (milliseconds != INFINITE) {
            const ULONGLONG now = GetTickCount64();
            if (now >= deadline) return false;
            left = static_cast<DWORD>(deadline - now);
        }
        // With no handle, WAIT_OBJECT_0 says that messages are queued.
        const DWORD woken = Wake(done, left, &wakeFailed);
        if (done && woken == WAIT_OBJECT_0) return true;
    }
}

struct Work {
    void (*run)(void*);
    void* context;
};

DWORD WINAPI RunWork(void* parameter) {
    const auto* work = static_cast<const Work*>(parameter);
    work->run(work->context);
    return 0;
}

struct Send {
    HWND target;
    UINT message;
    WPARAM wParam;
    UINT timeoutMs;
    bool answered;
};

void SendBounded(void* parameter) {
    auto* send = static_cast<Send*>(parameter);
    DWORD_PTR answer = 0;
    send->answered = SendMessageTimeoutW(send->target, send->message, send->wParam, 0, SMTO_ABORTIFHUNG,
                                         send->timeoutMs, &answer) != 0;
}

}  // namespace

void WaitTakingMessages(DWORD milliseconds) { WaitFor(nullptr, milliseconds); }

bool WaitForHandleTakingMessages(HANDLE handle, DWORD milliseconds) { return WaitFor(handle, milliseconds); }

void RunTakingMessages(void (*work)(void*), void* context) {
    Work record{work, context};
    const HANDLE thread = CreateThread(nullptr, 0, RunWork, &record, 0, nullptr);
    if (!thread) {
        work(context);
        return;
    }
    WaitFor(thread, INFINITE);
    CloseHandle(thread);
}

bool SendTakingMessages(HWND target, UINT message, WPARAM wParam, UINT timeoutMs) {
    Send send{target, message, wParam, timeoutMs, false};
    RunTakingMessages(SendBounded, &send);
    return send.answered;
}

void DropQueuedInput() {
    MSG message;
    for (const auto& range : kInputRanges)
        while (PeekMessageW(&message, nullptr, range.first, range.last, PM_REMOVE))
            if (message.message == WM_QUIT) g_heldQuit = HeldQuit{true, message.wParam};
}

void PostHeldQuit() {
    if (!g_heldQuit.held) return;
    g_heldQuit.held = false;
    PostQuitMessage(static_cast<int>(g_heldQuit.code));
}
