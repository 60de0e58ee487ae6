// The system information page is filled once, at its first showing with a working WMI
// connection. Every field whose source fails keeps its placeholder.
#include "sysinfo/system_info_page.h"

#include <windows.h>
#include <wbemidl.h>

#include <cwchar>
#include <string>

#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/store_registry.h"
#include "settings/text_fit.h"
#include "settings/ui_state.h"
#include "sysinfo/core/device_path.h"
#include "sysinfo/core/report_texts.h"
#include "sysinfo/directx_version.h"
#include "sysinfo/variant_to_text.h"

namespace {

constexpr size_t kReportCapacity = 1024;  // wide characters of a report line
constexpr size_t kPartCapacity = 256;     // caption, service pack, version, language, country
constexpr size_t kDevicePathCapacity = 512;
constexpr LONG kQueryFlags = WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY;
// The queries return at once and Next waits for the WMI service's process; a service that hangs
// must not freeze the dialog, so each object is waited for this long at most.
constexpr LONG kObjectWaitMs = 5000;

// Held until the process ends, as the page may be shown again.
struct WmiConnectionRecord {
    IWbemLocator* locator;
    IWbemServices* services;
};
WmiConnectionRecord WmiConnection{};

template <typename Interface>
void Release(Interface*& object) {
    if (object) object->Release();
    object = nullptr;
}

void SetField(int id, const std::wstring& text) {
    const std::wstring cut = text.substr(0, kReportCapacity - 1);
    SetWindowTextW(PageControl(kSystemInfoPage, id), cut.c_str());
}

void SetNarrowField(int id, const std::string& text) { SetWindowTextA(PageControl(kSystemInfoPage, id), text.c_str()); }

std::wstring Bounded(const wchar_t* text) {
    const size_t length = text ? wcsnlen(text, kPartCapacity - 1) : 0;
    return std::wstring(text ? text : L"", length);
}

template <typename... Args>
std::wstring Format(const wchar_t* format, Args... args) {
    wchar_t text[kReportCapacity];
    const int written = std::swprintf(text, kReportCapacity, format, args...);
    return written < 0 ? std::wstring() : std::wstring(text);
}

void FillReportTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    SetField(IDC_SYSINFO_REPORT_DATE, Format(L"%d/%d/%d", now.wMonth, now.wDay, now.wYear));
    SetField(IDC_SYSINFO_REPORT_TIME, Format(L"%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond));
}

void FillLanguage() {
    wchar_t language[kPartCapacity] = {};
    wchar_t country[kPartCapacity] = {};
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_SENGLANGUAGE, language, kPartCapacity);
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_SENGCOUNTRY, country, kPartCapacity);
    language[kPartCapacity - 1] = country[kPartCapacity - 1] = L'\0';
    SetField(IDC_SYSINFO_LANGUAGE, std::wstring(language) + L"(" + country + L")");
}

void FillDirectXAndMemory() {
    wchar_t directx[kReportCapacity];
    DirectXVersionText(directx, kReportCapacity);
    SetField(IDC_SYSINFO_DIRECTX_VERSION, directx);
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    if (GlobalMemoryStatusEx(&memory)) SetField(IDC_SYSINFO_PHYSICAL_MEMORY, MegabytesText(memory.ullTotalPhys));
}

void FillDeviceIds() {
    WithStoreKey(StoreValue::AdapterDevicePath, StoreAccess::Read, [](HKEY key) {
        char path[kDevicePathCapacity];
        if (!ReadStoreNarrowText(key, StoreValue::AdapterDevicePath, path, kDevicePathCapacity)) return;
        const DeviceIds ids = ParseDevicePath(path);
        if (ids.hasVendor) SetNarrowField(IDC_SYSINFO_VENDOR_ID, ids.vendor);
        if (ids.hasDevice) SetNarrowField(IDC_SYSINFO_DEVICE_ID, ids.device);
        if (ids.hasRevision) SetNarrowField(IDC_SYSINFO_DEVICE_REVISION, ids.revision);
    });
}

void FillDeviceValues() {
    WithStoreKey(StoreValue::VbiosVersion, StoreAccess::Read, [](HKEY key) {
        SetField(IDC_SYSINFO_VIDEO_BIOS, VideoBiosText(ReadStoreFlag(key, StoreValue::VbiosVersion)));
        SetField(IDC_SYSINFO_GRAPHICS_MODE, GraphicsModeText(ReadStoreFlag(key, StoreValue::DisplaySize)));
    });
}

// Reads one property; false when it cannot be read. value is cleared by the caller.
bool GetProperty(IWbemClassObject* object, const wchar_t* name, VARIANT* value) {
    VariantInit(value);
    return SUCCEEDED(object->Get(name, 0, value, nullptr, nullptr));
}

std::wstring StringProperty(IWbemClassObject* object, const wchar_t* name) {
    VARIANT value;
    std::wstring text;
    if (GetProperty(object, name, &value) && value.vt == VT_BSTR) text = Bounded(value.bstrVal);
    VariantClear(&value);
    return text;
}

// A number that comes back without an integer value (null, say) leaves the field as it is.
bool UnsignedProperty(IWbemClassObject* object, const wchar_t* name, uint32_t* number) {
    VARIANT value;
    bool ok = GetProperty(object, name, &value);
    if (ok) {
        switch (value.vt) {
        case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: *number = value.ulVal; break;
        case VT_I2: *number = static_cast<uint32_t>(static_cast<int32_t>(value.iVal)); break;
        case VT_UI2: *number = value.uiVal; break;
        case VT_UI1: *number = value.bVal; break;
        default: ok = false; break;
        }
    }
    VariantClear(&value);
    return ok;
}

void SetVariantField(IWbemClassObject* object, const wchar_t* name, std::initializer_list<int> ids) {
    VARIANT value;
    wchar_t* text = nullptr;
    if (GetProperty(object, name, &value)) VariantToText(value, &text);
    VariantClear(&value);
    for (int id : ids) SetField(id, text ? text : L"");
    FreeVariantText(text);
}

void FillOperatingSystem(IWbemClassObject* object) {
    SetField(IDC_SYSINFO_OPERATING_SYSTEM,
             OperatingSystemText(StringProperty(object, L"Caption"), StringProperty(object, L"CSDVersion"),
                                 StringProperty(object, L"Version")));
}

void FillVideoController(IWbemClassObject* object) {
    uint32_t bytes = 0;
    if (UnsignedProperty(object, L"AdapterRAM", &bytes)) SetField(IDC_SYSINFO_MIN_MEMORY, MegabytesText(bytes));
    if (UnsignedProperty(object, L"MaxMemorySupported", &bytes)) SetField(IDC_SYSINFO_MAX_MEMORY, MegabytesText(bytes));
    SetVariantField(object, L"Caption", {IDC_SYSINFO_ADAPTER_TITLE, IDC_SYSINFO_ACCELERATOR});
    SetVariantField(object, L"DriverVersion", {IDC_SYSINFO_DRIVER_VERSION});
}

void FillProcessor(IWbemClassObject* object) {
    uint32_t speed = 0;
    if (UnsignedProperty(object, L"MaxClockSpeed", &speed))
        SetField(IDC_SYSINFO_PROCESSOR_SPEED, Format(L"%d MHz", static_cast<int>(speed)));
    SetVariantField(object, L"Description", {IDC_SYSINFO_PROCESSOR});
}

struct WmiBlock {
    const wchar_t* query;
    void (*fill)(IWbemClassObject* object);
};

const WmiBlock kWmiBlocks[] = {
    {L"Select * From Win32_OperatingSystem", FillOperatingSystem},
    {L"Select * From Win32_VideoController", FillVideoController},
    {L"select * from Win32_Processor", FillProcessor},
};

// A block whose object does not come within objectWaitMs (WBEM_S_TIMEDOUT) or cannot be had
// fills nothing. False when a COM error object is pending afterwards: the later blocks are then
// skipped.
bool RunWmiBlock(IWbemServices* services, const WmiBlock& block, LONG objectWaitMs) {
    IEnumWbemClassObject* enumerator = nullptr;
    BSTR language = SysAllocString(L"WQL");
    BSTR query = SysAllocString(block.query);
    const HRESULT queried =
        language && query ? services->ExecQuery(language, query, kQueryFlags, nullptr, &enumerator) : E_OUTOFMEMORY;
    SysFreeString(language);
    SysFreeString(query);
    if (FAILED(queried) || !enumerator) return true;
    IWbemClassObject* object = nullptr;
    ULONG returned = 0;
    if (enumerator->Next(objectWaitMs, 1, &object, &returned) == WBEM_S_NO_ERROR && returned == 1 && object)
        block.fill(object);
    IErrorInfo* error = nullptr;
    const bool errorPending = GetErrorInfo(0, &error) == S_OK && error;
    Release(error);
    Release(object);
    Release(enumerator);
    return !errorPending;
}

}  // namespace

void FillSystemInfo(IWbemServices* services, long objectWaitMs) {
    if (UiState.systemInfoLoaded) return;
    UiState.systemInfoLoaded = true;
    FillReportTime();
    FillLanguage();
    FillDirectXAndMemory();
    FillDeviceIds();
    FillDeviceValues();
    for (const WmiBlock& block : kWmiBlocks)
        if (!RunWmiBlock(services, block, objectWaitMs)) break;
    FitDialogTexts(UiState.pages[kSystemInfoPage]);
}

int ConnectWmi() {
    if (FAILED(CoInitialize(nullptr))) return 0;
    const HRESULT security = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_PKT_PRIVACY,
                                                  RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_SECURE_REFS, nullptr);
    if (FAILED(security) && security != RPC_E_TOO_LATE) return 0;
    Release(WmiConnection.services);
    Release(WmiConnection.locator);
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(&WmiConnection.locator))))
        return 0;
    BSTR space = SysAllocString(L"\\\\.\\root\\cimv2");
    const HRESULT connected = space ? WmiConnection.locator->ConnectServer(space, nullptr, nullptr, nullptr, 0, nullptr,
                                                                         nullptr, &WmiConnection.services)
                                    : E_OUTOFMEMORY;
    SysFreeString(space);
    if (FAILED(connected) || !WmiConnection.services) return 0;
    // As standard WMI clients do: the calls then work also when COM security was set implicitly
    // earlier in the process (by a shell call, for one) and the call above was too late.
    CoSetProxyBlanket(WmiConnection.services, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                      RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    FillSystemInfo(WmiConnection.services, kObjectWaitMs);
    return 1;
}
