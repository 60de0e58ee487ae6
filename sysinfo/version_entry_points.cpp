// Resolving the file-version entry points from the system directory's VERSION.DLL at run time.
#include "sysinfo/version_entry_points.h"

VersionEntryPointsRecord VersionEntryPoints{};

namespace {

template <typename Fn>
Fn Resolve(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

HMODULE LoadSystemVersionLibrary() {
    static const wchar_t kFileName[] = L"\\version.dll";
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length + ARRAYSIZE(kFileName) > MAX_PATH) return nullptr;
    lstrcpyW(path + length, kFileName);
    return LoadLibraryW(path);
}

}  // namespace

void ResolveVersionEntryPoints() {
    VersionEntryPointsRecord& entry = VersionEntryPoints;
    entry.version = LoadSystemVersionLibrary();
    if (!entry.version) return;
    entry.getFileVersionInfoSizeW = Resolve<GetFileVersionInfoSizeWFn>(entry.version, "GetFileVersionInfoSizeW");
    entry.getFileVersionInfoW = Resolve<GetFileVersionInfoWFn>(entry.version, "GetFileVersionInfoW");
    entry.verQueryValueW = Resolve<VerQueryValueWFn>(entry.version, "VerQueryValueW");
}
