// Each field's source, read into texts: the window's thread writes them into the page later.
#include "sysinfo/system_info_sources.h"

#include <windows.h>
#include <wbemidl.h>

#include <cwchar>
#include <initializer_list>
#include <string>

#include "resources/core/resource.h"
#include "settings/store_registry.h"
#include "sysinfo/com_release.h"
#include "sysinfo/core/device_path.h"
#include "sysinfo/core/report_texts.h"
#include "sysinfo/directx_version.h"
#include "sysinfo/variant_to_text.h"

namespace {

// Turns the clock, the system locale, the DirectX version, the memory status, the driver's
// registry keys and three WMI queries into texts appended to the caller's list, each tagged with
// the id of its control. The three entry points at the end share nothing but that list. WMI runs
// through a table: RunWmiBlock sends a row's query and hands the first object to the row's reader,
// which takes properties out through the helpers. A source that fails leaves its field out or adds
// an empty text, depending on the helper, and the caller is not told.
constexpr size_t kReportCapacity = 1024;  // wide characters of a report line
constexpr size_t kPartCapacity = 256;     // caption, service pack, version, language, country
constexpr size_t kDevicePathCapacity = 512;
// WBEM_FLAG_RETURN_IMMEDIATELY lets ExecQuery return before there are results, so the waiting
// happens in Next, where objectWaitMs limits it.
constexpr LONG kQueryFlags = WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY;

// Cuts the text to 1023 characters, leaving room for a terminator in a buffer of kReportCapacity.
void AddField(SystemInfoFields* fields, int id, const std::wstring& text) {
    fields->push_back({id, false, text.substr(0, kReportCapacity - 1), {}});
}

void AddNarrowField(SystemInfoFields* fields, int id, const std::string& text) {
    fields->push_back({id, true, {}, text});
}

// Null gives an empty text, which matters because a null BSTR is a valid empty string. Longer
// texts are cut to 255 characters.
std::wstring Bounded(const wchar_t* text) {
    const size_t length = text ? wcsnlen(text, kPartCapacity - 1) : 0;
    return std::wstring(text ? text : L"", length);
}

// A result that does not fit makes swprintf return a negative number; the text is then empty, not
// cut short.
template <typename... Args>
std::wstring Format(const wchar_t* format, Args... args) {
    wchar_t text[kReportCapacity];
    const int written = std::swprintf(text, kReportCapacity, format, args...);
    return written < 0 ? std::wstring() : std::wstring(text);
}

// The date is not padded but the time is: 7 March 2024 at 9:05:03 gives "3/7/2024" and "09:05:03".
void ReadReportTime(SystemInfoFields* fields) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    AddField(fields, IDC_SYSINFO_REPORT_DATE, Format(L"%d/%d/%d", now.wMonth, now.wDay, now.wYear));
    AddField(fields, IDC_SYSINFO_REPORT_TIME, Format(L"%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond));
}

void ReadLanguage(SystemInfoFields* fields) {
    // Zeroed first, so a failed GetLocaleInfoW leaves an empty name. The field is added even then,
    // as "()" if both calls fail.
    wchar_t language[kPartCapacity] = {};
    wchar_t country[kPartCapacity] = {};
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_SENGLANGUAGE, language, kPartCapacity);
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_SENGCOUNTRY, country, kPartCapacity);
    language[kPartCapacity - 1] = country[kPartCapacity - 1] = L'\0';
    AddField(fields, IDC_SYSINFO_LANGUAGE, std::wstring(language) + L"(" + country + L")");
}

void ReadDirectXAndMemory(SystemInfoFields* fields) {
    wchar_t directx[kReportCapacity];
    DirectXVersionText(directx, kReportCapacity);
    AddField(fields, IDC_SYSINFO_DIRECTX_VERSION, directx);
    MEMORYSTATUSEX memory{};
    // GlobalMemoryStatusEx fails unless dwLength is set beforehand.
    memory.dwLength = sizeof memory;
    if (GlobalMemoryStatusEx(&memory)) AddField(fields, IDC_SYSINFO_PHYSICAL_MEMORY, MegabytesText(memory.ullTotalPhys));
}

// Reads one property; false when it cannot be read. value is cleared by the caller.
bool GetProperty(IWbemClassObject* object, const wchar_t* name, VARIANT* value) {
    // Done before Get, so that the caller's VariantClear finds a valid VARIANT even when Get
    // fails.
    VariantInit(value);
    return SUCCEEDED(object->Get(name, 0, value, nullptr, nullptr));
}

std::wstring StringProperty(IWbemClassObject* object, const wchar_t* name) {
    VARIANT value;
    std::wstring text;
    // Bounded copies the characters, since VariantClear frees the BSTR. A value of another type,
    // such as null, gives an empty text.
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
        // WMI hands a uint32 over as the signed VT_I4. Reading the bits through ulVal keeps large
        // values right: 3 GB arrives as -1073741824 and is read as 3221225472.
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

// Unlike the number fields, these are added even when the property cannot be read, with an empty
// text. One text serves all the ids, so it is freed only after the loop has copied it.
void AddVariantField(SystemInfoFields* fields, IWbemClassObject* object, const wchar_t* name,
                     std::initializer_list<int> ids) {
    VARIANT value;
    wchar_t* text = nullptr;
    if (GetProperty(object, name, &value)) VariantToText(value, &text);
    VariantClear(&value);
    for (int id : ids) AddField(fields, id, text ? text : L"");
    FreeVariantText(text);
}

void ReadOperatingSystem(IWbemClassObject* object, SystemInfoFields* fields) {
    AddField(fields, IDC_SYSINFO_OPERATING_SYSTEM,
             OperatingSystemText(StringProperty(object, L"Caption"), StringProperty(object, L"CSDVersion"),
                                 StringProperty(object, L"Version")));
}

void ReadVideoController(IWbemClassObject* object, SystemInfoFields* fields) {
    // Shared by both reads: each result is used only when its own read succeeded, so the first
    // number never shows up as the second.
    uint32_t bytes = 0;
    if (UnsignedProperty(object, L"AdapterRAM", &bytes)) AddField(fields, IDC_SYSINFO_MIN_MEMORY, MegabytesText(bytes));
    if (UnsignedProperty(object, L"MaxMemorySupported", &bytes))
        AddField(fields, IDC_SYSINFO_MAX_MEMORY, MegabytesText(bytes));
    AddVariantField(fields, object, L"Caption", {IDC_SYSINFO_ADAPTER_TITLE, IDC_SYSINFO_ACCELERATOR});
    AddVariantField(fields, object, L"DriverVersion", {IDC_SYSINFO_DRIVER_VERSION});
}

void ReadProcessor(IWbemClassObject* object, SystemInfoFields* fields) {
    uint32_t speed = 0;
    if (UnsignedProperty(object, L"MaxClockSpeed", &speed))
        AddField(fields, IDC_SYSINFO_PROCESSOR_SPEED, Format(L"%d MHz", static_cast<int>(speed)));
    AddVariantField(fields, object, L"Description", {IDC_SYSINFO_PROCESSOR});
}

struct WmiBlock {
    const wchar_t* query;
    void (*read)(IWbemClassObject* object, SystemInfoFields* fields);
};

// Order matters: a block that returns false keeps the ones below it from running.
const WmiBlock kWmiBlocks[] = {
    {L"Select * From Win32_OperatingSystem", ReadOperatingSystem},
    {L"Select * From Win32_VideoController", ReadVideoController},
    {L"select * from Win32_Processor", ReadProcessor},
};

// A block whose object does not come within objectWaitMs (WBEM_S_TIMEDOUT) or cannot be had
// reads nothing. False when a COM error object is pending afterwards: the later blocks are then
// skipped.
bool RunWmiBlock(IWbemServices* services, const WmiBlock& block, LONG objectWaitMs, SystemInfoFields* fields) {
    IEnumWbemClassObject* enumerator = nullptr;
    BSTR language = SysAllocString(L"WQL");
    BSTR query = SysAllocString(block.query);
    // If either string could not be allocated the query is not sent; SysFreeString accepts the
    // null one.
    const HRESULT queried =
        language && query ? services->ExecQuery(language, query, kQueryFlags, nullptr, &enumerator) : E_OUTOFMEMORY;
    SysFreeString(language);
    SysFreeString(query);
    if (FAILED(queried) || !enumerator) return true;
    IWbemClassObject* object = nullptr;
    ULONG returned = 0;
    // Compared with WBEM_S_NO_ERROR because a timeout and an empty result are success codes too,
    // which SUCCEEDED would let through. Only the first object is read, so a second video adapter
    // or processor is not shown.
    if (enumerator->Next(objectWaitMs, 1, &object, &returned) == WBEM_S_NO_ERROR && returned == 1 && object)
        block.read(object, fields);
    IErrorInfo* error = nullptr;
    // GetErrorInfo also takes the error object off the thread and passes its reference to this
    // function, which must release it.
    const bool errorPending = GetErrorInfo(0, &error) == S_OK && error;
    ReleaseReference(error);
    ReleaseReference(object);
    ReleaseReference(enumerator);
    return !errorPending;
}

}  // namespace

void ReadLocalSources(SystemInfoFields* fields) {
    ReadReportTime(fields);
    ReadLanguage(fields);
    ReadDirectXAndMemory(fields);
}

void ReadDriverKeys(SystemInfoFields* fields) {
    WithStoreKey(StoreValue::AdapterDevicePath, StoreAccess::Read, [fields](HKEY key) {
        char path[kDevicePathCapacity];
        if (!ReadStoreNarrowText(key, StoreValue::AdapterDevicePath, path, kDevicePathCapacity)) return;
        const DeviceIds ids = ParseDevicePath(path);
        // Each identifier stands alone: a path without a revision still fills in the vendor and
        // device.
        if (ids.hasVendor) AddNarrowField(fields, IDC_SYSINFO_VENDOR_ID, ids.vendor);
        if (ids.hasDevice) AddNarrowField(fields, IDC_SYSINFO_DEVICE_ID, ids.device);
        if (ids.hasRevision) AddNarrowField(fields, IDC_SYSINFO_DEVICE_REVISION, ids.revision);
    });
    // Both flags are read through the one key opened for VbiosVersion.
    WithStoreKey(StoreValue::VbiosVersion, StoreAccess::Read, [fields](HKEY key) {
        AddField(fields, IDC_SYSINFO_VIDEO_BIOS, VideoBiosText(ReadStoreFlag(key, StoreValue::VbiosVersion)));
        AddField(fields, IDC_SYSINFO_GRAPHICS_MODE, GraphicsModeText(ReadStoreFlag(key, StoreValue::DisplaySize)));
    });
}

// Fields added before a block stops the loop stay in the list.
void ReadWmiBlocks(IWbemServices* services, long objectWaitMs, SystemInfoFields* fields) {
    for (const WmiBlock& block : kWmiBlocks)
        if (!RunWmiBlock(services, block, objectWaitMs, fields)) break;
}
