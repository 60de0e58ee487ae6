// A WMI service for the tests that answers chosen queries as a hung or broken one would.
#include "tests/sysinfo/stalling_wmi.h"

#include <utility>

namespace {

// What the service's process having gone gives a client.
const HRESULT kServerUnavailable = HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE);

class Enumerator final : public IEnumWbemClassObject {
public:
    // wine: the enumerator Wine gave, whose reference this takes over; null for a stand-in answer.
    Enumerator(std::vector<LONG>* waits, QueryAnswer answer, IEnumWbemClassObject* wine)
        : waits_(waits), answer_(answer), wine_(wine) {}

    HRESULT STDMETHODCALLTYPE Next(LONG wait, ULONG count, IWbemClassObject** objects, ULONG* returned) override {
        waits_->push_back(wait);
        if (wine_) return wine_->Next(wait, count, objects, returned);
        *returned = 0;
        if (answer_ == QueryAnswer::NextFails) return kServerUnavailable;
        if (wait == static_cast<LONG>(WBEM_INFINITE)) return WBEM_S_FALSE;
        Sleep(static_cast<DWORD>(wait));
        return WBEM_S_TIMEDOUT;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        *object = id == __uuidof(IUnknown) || id == __uuidof(IEnumWbemClassObject) ? this : nullptr;
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            if (wine_) wine_->Release();
            delete this;
        }
        return left;
    }

    HRESULT STDMETHODCALLTYPE Reset() override { return WBEM_E_NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE NextAsync(ULONG, IWbemObjectSink*) override { return WBEM_E_NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumWbemClassObject**) override { return WBEM_E_NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE Skip(LONG, ULONG) override { return WBEM_E_NOT_SUPPORTED; }

private:
    ULONG references_ = 1;
    std::vector<LONG>* waits_;
    QueryAnswer answer_;
    IEnumWbemClassObject* wine_;
};

}  // namespace

IWbemServices* ConnectToWineWmi() {
    if (FAILED(CoInitialize(nullptr))) return nullptr;
    IWbemLocator* locator = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(&locator))))
        return nullptr;
    IWbemServices* services = nullptr;
    BSTR space = SysAllocString(L"\\\\.\\root\\cimv2");
    if (FAILED(locator->ConnectServer(space, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services)))
        services = nullptr;
    SysFreeString(space);
    locator->Release();
    return services;
}

StallingWmi::StallingWmi(IWbemServices* wine, std::map<std::wstring, QueryAnswer> answers)
    : wine_(wine), answers_(std::move(answers)) {}

HRESULT StallingWmi::ExecQuery(const BSTR language, const BSTR query, LONG flags, IWbemContext* context,
                               IEnumWbemClassObject** enumerator) {
    *enumerator = nullptr;
    const auto found = answers_.find(query);
    const QueryAnswer answer = found == answers_.end() ? QueryAnswer::Wine : found->second;
    if (answer == QueryAnswer::QueryFails) return kServerUnavailable;
    if (answer == QueryAnswer::Stall || answer == QueryAnswer::NextFails) {
        *enumerator = new Enumerator(&waits, answer, nullptr);
        return WBEM_S_NO_ERROR;
    }
    BSTR asked = answer == QueryAnswer::MissingClass ? SysAllocString(L"Select * From Win32_NoSuchClass") : query;
    IEnumWbemClassObject* wine = nullptr;
    const HRESULT result = wine_->ExecQuery(language, asked, flags, context, &wine);
    if (asked != query) SysFreeString(asked);
    if (SUCCEEDED(result) && wine) *enumerator = new Enumerator(&waits, answer, wine);
    return result;
}

HRESULT StallingWmi::QueryInterface(REFIID id, void** object) {
    *object = id == __uuidof(IUnknown) || id == __uuidof(IWbemServices) ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
}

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
