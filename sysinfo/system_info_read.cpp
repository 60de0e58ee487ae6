// The read's thread: today's connection steps and the page's sources, in an apartment of its own,
// and the hand-over of the record to the window.
#include "sysinfo/system_info_read.h"

#include <wbemidl.h>

#include <memory>
#include <utility>

#include "sysinfo/com_release.h"
#include "sysinfo/system_info_sources.h"

namespace {

// The queries return at once and Next waits for the WMI service's process; a service that hangs
// must not hold the read for ever, so each object is waited for this long at most.
constexpr long kObjectWaitMs = 5000;

HRESULT CreateSystemLocator(IWbemLocator** locator) {
    return CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                            reinterpret_cast<void**>(locator));
}

// Shared by the window's thread and the read's, under lock. Plain data only: at process exit a
// read that still hangs is ended by ExitProcess after the static destructors have run.
struct ReadHandoffRecord {
    SRWLOCK lock;
    bool running;
    HWND target;               // null once the window has gone
    SystemInfoRecord* posted;  // posted to target and not yet taken by the window's thread
};
ReadHandoffRecord Handoff{SRWLOCK_INIT, false, nullptr, nullptr};

struct ReadStartRecord {
    WmiSourceRecord source;
    SystemInfoFields driverFields;
};

void ReadConnected(IWbemServices* services, ReadStartRecord& start, SystemInfoRecord* record) {
    // As standard WMI clients do: the calls then work also when COM security was set implicitly
    // earlier in the process (by a shell call, for one) and CoInitializeSecurity was too late.
    CoSetProxyBlanket(services, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                      RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    record->connected = true;
    ReadLocalSources(&record->fields);
    for (SystemInfoFieldText& field : start.driverFields) record->fields.push_back(std::move(field));
    ReadWmiBlocks(services, start.source.objectWaitMs, &record->fields);
}

// Any failure before the connection leaves the record unconnected. The connection asks for WMI's
// bounded wait (two minutes or less), not an unbounded one for a service that never answers. The
// references are released here: they belong to this thread's apartment, which ends with the read.
void ConnectAndRead(ReadStartRecord& start, SystemInfoRecord* record) {
    const HRESULT security = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_PKT_PRIVACY,
                                                  RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_SECURE_REFS, nullptr);
    if (FAILED(security) && security != RPC_E_TOO_LATE) return;
    IWbemLocator* locator = nullptr;
    IWbemServices* services = nullptr;
    if (SUCCEEDED(start.source.createLocator(&locator)) && locator) {
        BSTR space = SysAllocString(L"\\\\.\\root\\cimv2");
        const HRESULT connected =
            space ? locator->ConnectServer(space, nullptr, nullptr, nullptr, WBEM_FLAG_CONNECT_USE_MAX_WAIT, nullptr,
                                           nullptr, &services)
                  : E_OUTOFMEMORY;
        SysFreeString(space);
        if (SUCCEEDED(connected) && services) ReadConnected(services, start, record);
    }
    ReleaseReference(services);
    ReleaseReference(locator);
}

// A window that has gone gets nothing: the record is deleted here. PostMessageW fails for a window
// that no longer exists, and target is cleared before the window goes, so a handle that Windows
// has since given to another window is never posted to.
void Deliver(SystemInfoRecord* record) {
    AcquireSRWLockExclusive(&Handoff.lock);
    const bool posted = Handoff.target &&
                        PostMessageW(Handoff.target, kSystemInfoReadMessage, 0, reinterpret_cast<LPARAM>(record));
    if (posted) Handoff.posted = record;
    Handoff.running = false;
    ReleaseSRWLockExclusive(&Handoff.lock);
    if (!posted) delete record;
}

DWORD WINAPI RunRead(void* parameter) {
    const std::unique_ptr<ReadStartRecord> start(static_cast<ReadStartRecord*>(parameter));
    auto* record = new SystemInfoRecord{};
    // Single-threaded like the window's apartment, so WMI and the DxDiag provider run here as
    // they did there.
    if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        ConnectAndRead(*start, record);
        CoUninitialize();
    }
    Deliver(record);
    return 0;
}

}  // namespace

WmiSourceRecord WmiSource{CreateSystemLocator, kObjectWaitMs};

bool StartSystemInfoRead(HWND window, SystemInfoFields driverFields) {
    AcquireSRWLockExclusive(&Handoff.lock);
    bool started = false;
    // A record posted and not yet taken counts as the read still running: it is the one the
    // window's thread will take.
    if (!Handoff.running && !Handoff.posted) {
        auto* start = new ReadStartRecord{WmiSource, std::move(driverFields)};
        // Never waited for nor joined: closing the window must not wait for a read that hangs.
        const HANDLE thread = CreateThread(nullptr, 0, RunRead, start, 0, nullptr);
        started = thread != nullptr;
        if (started) {
            CloseHandle(thread);
            Handoff.running = true;
            Handoff.target = window;
        } else {
            delete start;
        }
    }
    ReleaseSRWLockExclusive(&Handoff.lock);
    return started;
}

bool SystemInfoReadRunning() {
    AcquireSRWLockShared(&Handoff.lock);
    const bool running = Handoff.running;
    ReleaseSRWLockShared(&Handoff.lock);
    return running;
}

SystemInfoRecord* TakePostedSystemInfoRecord(LPARAM lParam) {
    AcquireSRWLockExclusive(&Handoff.lock);
    SystemInfoRecord* taken = nullptr;
    if (Handoff.posted && reinterpret_cast<LPARAM>(Handoff.posted) == lParam) {
        taken = Handoff.posted;
        Handoff.posted = nullptr;
    }
    ReleaseSRWLockExclusive(&Handoff.lock);
    return taken;
}

void DetachSystemInfoRead(HWND window) {
    AcquireSRWLockExclusive(&Handoff.lock);
    SystemInfoRecord* posted = nullptr;
    if (Handoff.target == window) {
        Handoff.target = nullptr;
        posted = Handoff.posted;
        Handoff.posted = nullptr;
    }
    ReleaseSRWLockExclusive(&Handoff.lock);
    delete posted;
}
