// The DxDiag GUIDs are defined here, the one file that includes <dxdiag.h>.
#include "sysinfo/directx_version.h"

#include <initguid.h>
#include <dxdiag.h>
#include <oleauto.h>

#include <cwchar>
#include <string>
#include <vector>

#include "sysinfo/com_release.h"
#include "sysinfo/version_entry_points.h"

namespace {

// Counts the terminator too, as GetSystemDirectoryW does for its buffer size.
constexpr size_t kSystemDirectoryCapacity = 260;
constexpr size_t kPathCapacity = 512;

// Reads one DxDiag property into value; true only when it came as the expected type.
bool ReadProp(IDxDiagContainer* container, const wchar_t* name, VARTYPE type, VARIANT* value) {
    // A value of the wrong type stays in value, so the caller clears it whatever this returns.
    return SUCCEEDED(container->GetProp(name, value)) && value->vt == type;
}

// A failed property does not stop the later ones, so on false some outputs may already be written.
// An empty letter string counts as a failure, while a single blank passes and equals kNoLetter.
bool ReadDxDiagValues(IDxDiagContainer* system, DWORD* major, DWORD* minor, wchar_t* letter) {
    bool all = true;
    VARIANT value;
    VariantInit(&value);
    if (ReadProp(system, L"dwDirectXVersionMajor", VT_UI4, &value)) *major = value.ulVal; else all = false;
    // Frees what the last read left and makes the variant empty again before GetProp writes over
    // it.
    VariantClear(&value);
    if (ReadProp(system, L"dwDirectXVersionMinor", VT_UI4, &value)) *minor = value.ulVal; else all = false;
    VariantClear(&value);
    if (ReadProp(system, L"szDirectXVersionLetter", VT_BSTR, &value) && value.bstrVal && SysStringLen(value.bstrVal) > 0)
        *letter = value.bstrVal[0];
    else
        all = false;
    VariantClear(&value);
    return all;
}

struct ProbeContext {
    wchar_t directory[kSystemDirectoryCapacity];
};

// The FileVersionReader that ProbeDirectXFiles hands to the probe, with a ProbeContext as context.
// file brings its own leading backslash, so the two parts are joined as they are.
bool ReadSystemFileVersion(const char* file, FileVersion* version, void* context) {
    const auto* probe = static_cast<const ProbeContext*>(context);
    wchar_t path[kPathCapacity];
    const size_t length = std::wcslen(probe->directory);
    const size_t fileLength = std::char_traits<char>::length(file);
    // Equality is refused as well: 512 characters would leave no room for the terminator.
    if (length + fileLength >= kPathCapacity) return false;
    std::wmemcpy(path, probe->directory, length);
    // Runs to fileLength inclusive, which copies the terminator. The cast keeps a char above 0x7F
    // from being sign-extended.
    for (size_t i = 0; i <= fileLength; ++i) path[length + i] = static_cast<unsigned char>(file[i]);
    return ReadFileVersion(path, version) == S_OK;
}

}  // namespace

HRESULT QueryDxDiagVersion(DWORD* major, DWORD* minor, wchar_t* letter) {
    // S_FALSE, for a thread already in such an apartment, is a success that needs its own
    // CoUninitialize. After RPC_E_CHANGED_MODE there is nothing to balance, yet COM is still
    // usable.
    const bool comReady = SUCCEEDED(CoInitialize(nullptr));
    bool ok = false;
    IDxDiagProvider* provider = nullptr;
    IDxDiagContainer* root = nullptr;
    IDxDiagContainer* system = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider,
                                   reinterpret_cast<void**>(&provider)))) {
        DXDIAG_INIT_PARAMS params{};
        params.dwSize = sizeof params;
        params.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;
        params.bAllowWHQLChecks = FALSE;
        params.pReserved = nullptr;
        if (SUCCEEDED(provider->Initialize(&params)) && SUCCEEDED(provider->GetRootContainer(&root)) &&
            SUCCEEDED(root->GetChildContainer(L"DxDiag_SystemInfo", &system)))
            ok = ReadDxDiagValues(system, major, minor, letter);
    }
    // The interfaces must go before CoUninitialize may close the apartment. Those never reached
    // are still null.
    ReleaseReference(system);
    ReleaseReference(root);
    ReleaseReference(provider);
    if (comReady) CoUninitialize();
    return ok ? S_OK : E_FAIL;
}

HRESULT ReadFileVersion(const wchar_t* path, FileVersion* version) {
    if (!path || !version) return E_INVALIDARG;
    const VersionEntryPointsRecord& entry = VersionEntryPoints;
    // Without the library every file reads as one without version information.
    if (!entry.getFileVersionInfoSizeW || !entry.getFileVersionInfoW || !entry.verQueryValueW) return E_FAIL;
    DWORD handle = 0;
    const DWORD size = entry.getFileVersionInfoSizeW(path, &handle);
    if (size == 0) return E_FAIL;
    std::vector<BYTE> block;
    try {
        // The size comes from the file, so a failed allocation becomes an error code here.
        block.resize(size);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!entry.getFileVersionInfoW(path, 0, size, block.data()) ||
        !entry.verQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed ||
        fixedSize < sizeof(VS_FIXEDFILEINFO))
        return E_FAIL;
    version->ms = fixed->dwFileVersionMS;
    version->ls = fixed->dwFileVersionLS;
    return S_OK;
}

void ProbeDirectXFiles(DWORD* major, DWORD* minor, wchar_t* letter) {
    ProbeContext probe{};
    const UINT length = GetSystemDirectoryW(probe.directory, kSystemDirectoryCapacity);
    probe.directory[kSystemDirectoryCapacity - 1] = L'\0';
    DirectXVersion found{0, 0, kNoLetter};
    // The call returns 0 on failure and the needed size when the buffer is too small. In both
    // cases the probe is skipped and the result stays 0.0.
    if (length > 0 && length < kSystemDirectoryCapacity) found = ProbeDirectXVersions(ReadSystemFileVersion, &probe);
    *major = found.major;
    *minor = found.minor;
    *letter = static_cast<wchar_t>(found.letter);
}

void DirectXVersionText(wchar_t* text, size_t capacity) {
    if (capacity == 0) return;
    text[0] = L'\0';
    DWORD major = 0;
    DWORD minor = 0;
    wchar_t letter = kNoLetter;
    // The probe sets all three values, so nothing half-read from DxDiag survives.
    if (FAILED(QueryDxDiagVersion(&major, &minor, &letter))) ProbeDirectXFiles(&major, &minor, &letter);
    const std::u16string shown = DirectXText({major, minor, static_cast<char16_t>(letter)});
    // Keeps one place for the terminator: "9.0c" fits whole in a capacity of 5, and a capacity of
    // 4 gives "9.0".
    const size_t units = shown.size() < capacity ? shown.size() : capacity - 1;
    for (size_t i = 0; i < units; ++i) text[i] = static_cast<wchar_t>(shown[i]);
    text[units] = L'\0';
}
