// A WMI locator and services for the tests that answer chosen calls as a hung or broken service
// would.
#include "tests/sysinfo/stalling_wmi.h"

#include <utility>

#include "tests/support/com_object.h"

StandInWmiRecord StandInWmi{};

namespace {

// What the service's process having gone gives a client.
const HRESULT kServerUnavailable = HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE);

// Tells the test that a call now hangs, then hangs until OpenStandInGate. The signal must come
// first, or a test waiting for blocked before opening the gate would wait forever. The gate is a
// manual-reset event, so once open it lets later calls straight through until the next
// PrepareStandInWmi.
void WaitAtTheGate() {
    SetEvent(StandInWmi.blocked);
    WaitForSingleObject(StandInWmi.gate, INFINITE);
}

// Counts itself in StandInWmi.alive while it lives.
template <typename Interface>
class StandIn : public ComObject<Interface> {
public:
    // Interlocked because the objects may live on the reading thread while the test looks at the
    // count from another. PrepareStandInWmi does not reset it, so an object left over from an
    // earlier case still shows.
    StandIn() { InterlockedIncrement(&StandInWmi.alive); }
    // Runs after the derived destructor, so by the time an object is no longer counted it has also
    // released its Wine reference.
    ~StandIn() override { InterlockedDecrement(&StandInWmi.alive); }
};

// Either passes Next on to a real Wine enumerator, after the gate if the answer is Block, or plays
// a service that gives no objects. ExecQuery chooses: Stall and NextFails come with a null wine,
// the other answers with a real one.
class Enumerator final : public StandIn<IEnumWbemClassObject> {
public:
    // wine: the enumerator Wine gave, whose reference this takes over; null for a stand-in answer.
    Enumerator(QueryAnswer answer, IEnumWbemClassObject* wine) : answer_(answer), wine_(wine) {}
    ~Enumerator() override {
        if (wine_) wine_->Release();
    }

    HRESULT STDMETHODCALLTYPE Next(LONG wait, ULONG count, IWbemClassObject** objects, ULONG* returned) override {
        // Noted before the call can block, so the timeout the caller chose is on record even for a
        // call that hangs.
        StandInWmi.waits.push_back(wait);
        // Once the gate is open the call goes on to Wine and gives real objects, so Block is a
        // delay and not a failure.
        if (answer_ == QueryAnswer::Block) WaitAtTheGate();
        if (wine_) return wine_->Next(wait, count, objects, returned);
        *returned = 0;
        if (answer_ == QueryAnswer::NextFails) return kServerUnavailable;
        // WBEM_INFINITE has to be caught before the Sleep, which would take it as INFINITE and
        // never return. The stalled enumerator reports the end of the results instead.
        if (wait == static_cast<LONG>(WBEM_INFINITE)) return WBEM_S_FALSE;
        // Uses up the caller's whole timeout and then reports that it ran out with no object. A
        // caller asking with 100 ms gets WBEM_S_TIMEDOUT after about 100 ms, on each call, without
        // an end.
        Sleep(static_cast<DWORD>(wait));
        return WBEM_S_TIMEDOUT;
    }

    // Only Next is played; the other ways through an enumerator fail outright rather than appear
    // to work.
    HRESULT STDMETHODCALLTYPE Reset() override { return WBEM_E_NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE NextAsync(ULONG, IWbemObjectSink*) override { return WBEM_E_NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumWbemClassObject**) override { return WBEM_E_NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE Skip(LONG, ULONG) override { return WBEM_E_NOT_SUPPORTED; }

private:
    QueryAnswer answer_;
    // Owned, and released in the destructor; null for Stall and NextFails.
    IEnumWbemClassObject* wine_;
};

// Wine's WMI connection for the root\cimv2 namespace on the calling thread, or null.
IWbemServices* ConnectToWineWmi() {
    IWbemLocator* locator = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(&locator))))
        return nullptr;
    IWbemServices* services = nullptr;
    // ConnectServer takes BSTRs, which carry their length in front of the text, so a plain literal
    // will not do.
    BSTR space = SysAllocString(L"\\\\.\\root\\cimv2");
    // Sets the pointer back to null on failure, so that callers have just the one thing to test.
    if (FAILED(locator->ConnectServer(space, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services)))
        services = nullptr;
    SysFreeString(space);
    // The services hold their own reference, so the locator can go at once.
    locator->Release();
    return services;
}

// The services ConnectServer gives: takes over the reference to Wine's services.
class StallingWmi final : public StandIn<IWbemServices> {
public:
    // wine must not be null, as the destructor releases it without a check; ConnectServer makes
    // sure of that.
    explicit StallingWmi(IWbemServices* wine) : wine_(wine) {}
    ~StallingWmi() override { wine_->Release(); }

    HRESULT STDMETHODCALLTYPE ExecQuery(const BSTR language, const BSTR query, LONG flags, IWbemContext* context,
                                        IEnumWbemClassObject** enumerator) override;

    // The page calls none of these.
    HRESULT STDMETHODCALLTYPE OpenNamespace(const BSTR, LONG, IWbemContext*, IWbemServices**,
                                            IWbemCallResult**) override;
    HRESULT STDMETHODCALLTYPE CancelAsyncCall(IWbemObjectSink*) override;
    HRESULT STDMETHODCALLTYPE QueryObjectSink(LONG, IWbemObjectSink**) override;
    HRESULT STDMETHODCALLTYPE GetObject(const BSTR, LONG, IWbemContext*, IWbemClassObject**,
                                        IWbemCallResult**) override;
    HRESULT STDMETHODCALLTYPE GetObjectAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) override;
    HRESULT STDMETHODCALLTYPE PutClass(IWbemClassObject*, LONG, IWbemContext*, IWbemCallResult**) override;
    HRESULT STDMETHODCALLTYPE PutClassAsync(IWbemClassObject*, LONG, IWbemContext*, IWbemObjectSink*) override;
    HRESULT STDMETHODCALLTYPE DeleteClass(const BSTR, LONG, IWbemContext*, IWbemCallResult**) override;
    HRESULT STDMETHODCALLTYPE DeleteClassAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) override;
    HRESULT STDMETHODCALLTYPE CreateClassEnum(const BSTR, LONG, IWbemContext*, IEnumWbemClassObject**) override;
    HRESULT STDMETHODCALLTYPE CreateClassEnumAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) override;
    HRESULT STDMETHODCALLTYPE PutInstance(IWbemClassObject*, LONG, IWbemContext*, IWbemCallResult**) override;
    HRESULT STDMETHODCALLTYPE PutInstanceAsync(IWbemClassObject*, LONG, IWbemContext*, IWbemObjectSink*) override;
    HRESULT STDMETHODCALLTYPE DeleteInstance(const BSTR, LONG, IWbemContext*, IWbemCallResult**) override;
    HRESULT STDMETHODCALLTYPE DeleteInstanceAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) override;
    HRESULT STDMETHODCALLTYPE CreateInstanceEnum(const BSTR, LONG, IWbemContext*, IEnumWbemClassObject**) override;
    HRESULT STDMETHODCALLTYPE CreateInstanceEnumAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) override;
    HRESULT STDMETHODCALLTYPE ExecQueryAsync(const BSTR, const BSTR, LONG, IWbemContext*, IWbemObjectSink*) override;
    HRESULT STDMETHODCALLTYPE ExecNotificationQuery(const BSTR, const BSTR, LONG, IWbemContext*,
                                                    IEnumWbemClassObject**) override;
    HRESULT STDMETHODCALLTYPE ExecNotificationQueryAsync(const BSTR, const BSTR, LONG, IWbemContext*,
                                                         IWbemObjectSink*) override;
    HRESULT STDMETHODCALLTYPE ExecMethod(const BSTR, const BSTR, LONG, IWbemContext*, IWbemClassObject*,
                                         IWbemClassObject**, IWbemCallResult**) override;
    HRESULT STDMETHODCALLTYPE ExecMethodAsync(const BSTR, const BSTR, LONG, IWbemContext*, IWbemClassObject*,
                                              IWbemObjectSink*) override;

private:
    IWbemServices* wine_;
};

class StandInLocator final : public StandIn<IWbemLocator> {
public:
    HRESULT STDMETHODCALLTYPE ConnectServer(const BSTR, const BSTR, const BSTR, const BSTR, LONG flags, const BSTR,
                                            IWbemContext*, IWbemServices** services) override {
        *services = nullptr;
        // Counted and noted before the answer is chosen, so attempts that fail or hang are on
        // record too.
        InterlockedIncrement(&StandInWmi.connects);
        StandInWmi.connectFlags = flags;
        if (StandInWmi.connect == ConnectAnswer::Fails) return kServerUnavailable;
        // Block holds the call here and then falls through to a real connection, so a read
        // released from the gate carries on normally.
        if (StandInWmi.connect == ConnectAnswer::Block) WaitAtTheGate();
        // Made on the calling thread and only after the gate, so a blocked call holds no Wine
        // connection while it waits.
        IWbemServices* wine = ConnectToWineWmi();
        if (!wine) return kServerUnavailable;
        *services = new StallingWmi(wine);
        return WBEM_S_NO_ERROR;
    }
};

}  // namespace

// Sets up one case: stores the answers, closes the gate and clears the records. Call it before the
// read starts and only when no earlier read is still running, as nothing here locks the record
// against one.
void PrepareStandInWmi(ConnectAnswer connect, std::map<std::wstring, QueryAnswer> answers) {
    StandInWmi.connect = connect;
    // Keyed by the full text of a query; queries without an entry go to Wine.
    StandInWmi.answers = std::move(answers);
    // Made once and kept: a case ends only after its read has, so nobody waits at a reset gate.
    if (!StandInWmi.gate) StandInWmi.gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Manual-reset like the gate, so the signal stays set however late the test comes to wait for
    // it.
    if (!StandInWmi.blocked) StandInWmi.blocked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ResetEvent(StandInWmi.gate);
    ResetEvent(StandInWmi.blocked);
    StandInWmi.waits.clear();
    StandInWmi.connects = 0;
    StandInWmi.connectFlags = 0;
}

// Does nothing before the first PrepareStandInWmi, so a clean-up may call it whether or not a case
// was set up. It lets go every call waiting at the gate, in ConnectServer as well as in Next.
void OpenStandInGate() {
    if (StandInWmi.gate) SetEvent(StandInWmi.gate);
}

HRESULT CreateStandInLocator(IWbemLocator** locator) {
    *locator = new StandInLocator();
    return S_OK;
}

// Picks the answer for one query. QueryFails ends here with an error, Stall and NextFails get an
// enumerator without Wine behind it, and the rest run a real query. Block does not hang here but
// in the enumerator's Next.
HRESULT StallingWmi::ExecQuery(const BSTR language, const BSTR query, LONG flags, IWbemContext* context,
                               IEnumWbemClassObject** enumerator) {
    *enumerator = nullptr;
    // Compares the whole text, case included, so a query that differs by a single space misses its
    // entry and is answered by Wine.
    const auto found = StandInWmi.answers.find(query);
    const QueryAnswer answer = found == StandInWmi.answers.end() ? QueryAnswer::Wine : found->second;
    if (answer == QueryAnswer::QueryFails) return kServerUnavailable;
    if (answer == QueryAnswer::Stall || answer == QueryAnswer::NextFails) {
        *enumerator = new Enumerator(answer, nullptr);
        return WBEM_S_NO_ERROR;
    }
    // Asks Wine for a class that does not exist, so that the outcome is Wine's own for a missing
    // class and not one made up here.
    BSTR asked = answer == QueryAnswer::MissingClass ? SysAllocString(L"Select * From Win32_NoSuchClass") : query;
    IEnumWbemClassObject* wine = nullptr;
    const HRESULT result = wine_->ExecQuery(language, asked, flags, context, &wine);
    // Frees only the string made here; query belongs to the caller.
    if (asked != query) SysFreeString(asked);
    // Wraps plain Wine answers as well, so that their waits are recorded too. If the query failed,
    // the caller's pointer stays null and Wine's error is passed on below.
    if (SUCCEEDED(result) && wine) *enumerator = new Enumerator(answer, wine);
    return result;
}

// This and the methods below fail without touching their out parameters, so a caller must go by
// the result before reading them.
HRESULT StallingWmi::OpenNamespace(const BSTR, LONG, IWbemContext*, IWbemServices**, IWbemCallResult**) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::CancelAsyncCall(IWbemObjectSink*) { return WBEM_E_NOT_SUPPORTED; }
HRESULT StallingWmi::QueryObjectSink(LONG, IWbemObjectSink**) { return WBEM_E_NOT_SUPPORTED; }
HRESULT StallingWmi::GetObject(const BSTR, LONG, IWbemContext*, IWbemClassObject**, IWbemCallResult**) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::GetObjectAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) { return WBEM_E_NOT_SUPPORTED; }
HRESULT StallingWmi::PutClass(IWbemClassObject*, LONG, IWbemContext*, IWbemCallResult**) { return WBEM_E_NOT_SUPPORTED; }
HRESULT StallingWmi::PutClassAsync(IWbemClassObject*, LONG, IWbemContext*, IWbemObjectSink*) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::DeleteClass(const BSTR, LONG, IWbemContext*, IWbemCallResult**) { return WBEM_E_NOT_SUPPORTED; }
HRESULT StallingWmi::DeleteClassAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::CreateClassEnum(const BSTR, LONG, IWbemContext*, IEnumWbemClassObject**) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::CreateClassEnumAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::PutInstance(IWbemClassObject*, LONG, IWbemContext*, IWbemCallResult**) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::PutInstanceAsync(IWbemClassObject*, LONG, IWbemContext*, IWbemObjectSink*) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::DeleteInstance(const BSTR, LONG, IWbemContext*, IWbemCallResult**) { return WBEM_E_NOT_SUPPORTED; }
HRESULT StallingWmi::DeleteInstanceAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::CreateInstanceEnum(const BSTR, LONG, IWbemContext*, IEnumWbemClassObject**) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::CreateInstanceEnumAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) {
    return WBEM_E_NOT_SUPPORTED;
}
// The asynchronous and notification queries do not look at the prepared answers. A reader changed
// to use them would get this error and none of the stalls, so they would need an implementation
// here first.
HRESULT StallingWmi::ExecQueryAsync(const BSTR, const BSTR, LONG, IWbemContext*, IWbemObjectSink*) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::ExecNotificationQuery(const BSTR, const BSTR, LONG, IWbemContext*, IEnumWbemClassObject**) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::ExecNotificationQueryAsync(const BSTR, const BSTR, LONG, IWbemContext*, IWbemObjectSink*) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::ExecMethod(const BSTR, const BSTR, LONG, IWbemContext*, IWbemClassObject*, IWbemClassObject**,
                                IWbemCallResult**) {
    return WBEM_E_NOT_SUPPORTED;
}
HRESULT StallingWmi::ExecMethodAsync(const BSTR, const BSTR, LONG, IWbemContext*, IWbemClassObject*,
                                     IWbemObjectSink*) {
    return WBEM_E_NOT_SUPPORTED;
}
