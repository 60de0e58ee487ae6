// A registration of RegNotifyChangeKeyValue ends on Windows when the thread that made it exits
// (unless REG_NOTIFY_THREAD_AGNOSTIC, which Windows 7 lacks), so every registration is made by the
// watch's own thread, which lives as long as the watch. Each registration fires once: the
// thread arms a key again before the window reads what changed.
#include "settings/store_watch.h"

#include "settings/core/driver_store.h"
#include "settings/store_registry.h"

namespace {

// More than the distinct keys of the store table that a load reads from.
constexpr int kWatchedKeyCapacity = 12;

struct KeyWatch {
    StoreValue value;  // a row of the key
    HANDLE changed;    // auto-reset, set by either registration below
    HKEY key;          // the key itself, for its values and subkeys
    HKEY above;        // its parent (its deletion is not signalled on the key), or the nearest
                       // key above a missing one (its creation at any depth)
};

struct WatchRecord {
    HWND window;
    UINT message;
    HANDLE stop;
    HANDLE thread;
    KeyWatch keys[kWatchedKeyCapacity];
    int keyCount;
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

void Arm(KeyWatch& watch) {
    CloseWatched(watch);
    // Closing a watched key sets its event: cleared after, so that the close is not a change.
    ResetEvent(watch.changed);
    watch.key = OpenStoreKeyToWatch(watch.value);
    if (watch.key && !Notify(watch.key, false, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET, watch.changed)) {
        RegCloseKey(watch.key);  // deleted since it was opened (ERROR_KEY_DELETED)
        watch.key = nullptr;
    }
    watch.above = OpenStoreKeyAboveToWatch(watch.value);
    if (watch.above) Notify(watch.above, watch.key == nullptr, REG_NOTIFY_CHANGE_NAME, watch.changed);
    // Deleted between its registration and its parent's: the parent saw nothing, so look again.
    if (watch.key && RegQueryInfoKeyW(watch.key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr) == ERROR_KEY_DELETED)
        SetEvent(watch.changed);
}

DWORD WINAPI WatchKeys(void*) {
    HANDLE waited[kWatchedKeyCapacity + 1];
    waited[0] = Watch.stop;
    for (int i = 0; i < Watch.keyCount; ++i) {
        Arm(Watch.keys[i]);
        waited[i + 1] = Watch.keys[i].changed;
    }
    // What changed between the load's reads and these registrations.
    PostMessageW(Watch.window, Watch.message, 0, 0);
    const DWORD count = static_cast<DWORD>(Watch.keyCount + 1);
    for (;;) {
        const DWORD signalled = WaitForMultipleObjects(count, waited, FALSE, INFINITE) - WAIT_OBJECT_0;
        if (signalled == 0 || signalled >= count) break;
        Arm(Watch.keys[signalled - 1]);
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
    for (int i = 0; i < Watch.keyCount; ++i) CloseHandle(Watch.keys[i].changed);
    if (Watch.stop) CloseHandle(Watch.stop);
    Watch = WatchRecord{};
}

}  // namespace

void StartStoreWatch(HWND window, UINT message) {
    if (Watch.thread) return;
    Watch.window = window;
    Watch.message = message;
    Watch.stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool ready = Watch.stop != nullptr;
    for (const DriverStoreEntry& entry : kDriverStore) {
        if (entry.loadAccess == StoreAccess::None || KeyListed(entry.id) || Watch.keyCount == kWatchedKeyCapacity) continue;
        KeyWatch& watch = Watch.keys[Watch.keyCount];
        watch = KeyWatch{entry.id, CreateEventW(nullptr, FALSE, FALSE, nullptr), nullptr, nullptr};
        if (!watch.changed) ready = false;
        else ++Watch.keyCount;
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
