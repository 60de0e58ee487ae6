// A registration of RegNotifyChangeKeyValue ends on Windows when the thread that made it exits
// (unless REG_NOTIFY_THREAD_AGNOSTIC, which Windows 7 lacks), so every registration is made by the
// watch's own thread, which lives as long as the watch. Each registration fires once: the
// thread arms a key again before the window reads what changed. Each registration has an event
// of its own: Wine clears the event when a registration is made, which would lose what another
// registration of the same event had just signalled.
#include "settings/store_watch.h"

#include "settings/core/driver_store.h"
#include "settings/store_registry.h"

namespace {

// More than the distinct keys of the store table that a load reads from.
constexpr int kWatchedKeyCapacity = 12;

struct KeyWatch {
    StoreValue value;  // a row of the key
    HKEY key;          // the key itself, for its values and subkeys
    HKEY above;        // its parent (its deletion is not signalled on the key), or the nearest
                       // key above a missing one (its creation at any depth)
    HANDLE keyChanged;    // auto-reset, one for each registration
    HANDLE aboveChanged;
};

struct WatchRecord {
    HWND window;
    UINT message;
    HANDLE stop;
    HANDLE thread;
    KeyWatch keys[kWatchedKeyCapacity];
    int keyCount;
    HANDLE waited[1 + 2 * kWatchedKeyCapacity];  // stop, then each key's two events
};

WatchRecord Watch{};

void CloseWatched(KeyWatch& watch) {
    if (watch.key) RegCloseKey(watch.key);
    if (watch.above) RegCloseKey(watch.above);
    watch.key = nullptr;
    watch.above = nullptr;
}

bool Notify(HKEY key, bool subtree, DWORD filter, HANDLE event) {
    return RegNotifyChangeKeyValue(key, subtree ? TRUE : FALSE, filter, event, TRUE) == ERROR_SUCCESS;
}

// What changes after a registration is signalled; what changed before it, the window reads, as
// a message is posted after each arming. A key deleted before its parent's registration is seen
// missing by that read, and its parent's registration sees it made again.
void Arm(KeyWatch& watch) {
    CloseWatched(watch);
    // Closing a watched key sets its event: cleared after, so that the close is not a change.
    ResetEvent(watch.keyChanged);
    ResetEvent(watch.aboveChanged);
    watch.key = OpenStoreKeyToWatch(watch.value);
    if (watch.key && !Notify(watch.key, false, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET, watch.keyChanged)) {
        RegCloseKey(watch.key);  // deleted since it was opened (ERROR_KEY_DELETED)
        watch.key = nullptr;
    }
    watch.above = OpenStoreKeyAboveToWatch(watch.value);
    if (watch.above) Notify(watch.above, watch.key == nullptr, REG_NOTIFY_CHANGE_NAME, watch.aboveChanged);
}

DWORD WINAPI WatchKeys(void*) {
    for (int i = 0; i < Watch.keyCount; ++i) Arm(Watch.keys[i]);
    // What changed between the load's reads and these registrations.
    PostMessageW(Watch.window, Watch.message, 0, 0);
    const DWORD count = static_cast<DWORD>(1 + 2 * Watch.keyCount);
    for (;;) {
        const DWORD signalled = WaitForMultipleObjects(count, Watch.waited, FALSE, INFINITE) - WAIT_OBJECT_0;
        if (signalled == 0 || signalled >= count) break;
        Arm(Watch.keys[(signalled - 1) / 2]);
        PostMessageW(Watch.window, Watch.message, 0, 0);
    }
    for (int i = 0; i < Watch.keyCount; ++i) CloseWatched(Watch.keys[i]);
    return 0;
}

bool KeyListed(StoreValue value) {
    for (int i = 0; i < Watch.keyCount; ++i)
        if (SameStoreKey(Watch.keys[i].value, value)) return true;
    return false;
}

void CloseEvents() {
    for (int i = 1; i < 1 + 2 * Watch.keyCount; ++i) CloseHandle(Watch.waited[i]);
    if (Watch.stop) CloseHandle(Watch.stop);
    Watch = WatchRecord{};
}

}  // namespace

void StartStoreWatch(HWND window, UINT message) {
    if (Watch.thread) return;
    Watch.window = window;
    Watch.message = message;
    Watch.stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    Watch.waited[0] = Watch.stop;
    bool ready = Watch.stop != nullptr;
    for (const DriverStoreEntry& entry : kDriverStore) {
        if (entry.loadAccess == StoreAccess::None || KeyListed(entry.id) || Watch.keyCount == kWatchedKeyCapacity) continue;
        const HANDLE keyChanged = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        const HANDLE aboveChanged = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        Watch.waited[1 + 2 * Watch.keyCount] = keyChanged;
        Watch.waited[2 + 2 * Watch.keyCount] = aboveChanged;
        Watch.keys[Watch.keyCount++] = KeyWatch{entry.id, nullptr, nullptr, keyChanged, aboveChanged};
        if (!keyChanged || !aboveChanged) ready = false;
    }
    if (ready) Watch.thread = CreateThread(nullptr, 0, WatchKeys, nullptr, 0, nullptr);
    if (!Watch.thread) CloseEvents();
}

void StopStoreWatch() {
    if (!Watch.thread) return;
    SetEvent(Watch.stop);
    // The thread waits for nothing but its events and the registry's own calls.
    WaitForSingleObject(Watch.thread, INFINITE);
    CloseHandle(Watch.thread);
    CloseEvents();
}
