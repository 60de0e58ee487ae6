// Resolving the file-version entry points from the system directory's VERSION.DLL at run time.
#include "sysinfo/version_entry_points.h"

#include "settings/system_library.h"

VersionEntryPointsRecord VersionEntryPoints{};

void ResolveVersionEntryPoints() {
    VersionEntryPointsRecord& entry = VersionEntryPoints;
    entry.version = LoadSystemLibrary(L"version.dll");
    if (!entry.version) return;
    entry.getFileVersionInfoSizeW = ResolveEntryPoint<GetFileVersionInfoSizeWFn>(entry.version, "GetFileVersionInfoSizeW");
    entry.getFileVersionInfoW = ResolveEntryPoint<GetFileVersionInfoWFn>(entry.version, "GetFileVersionInfoW");
    entry.verQueryValueW = ResolveEntryPoint<VerQueryValueWFn>(entry.version, "VerQueryValueW");
}
