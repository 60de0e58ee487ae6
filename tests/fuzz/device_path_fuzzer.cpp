// Any text as the adapter's device path: each id is found exactly when its marker occurs, the
// vendor and device ids are at most four characters of the path, and the revision holds no
// separator.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sysinfo/core/device_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path(reinterpret_cast<const char*>(data), size);
    const DeviceIds ids = ParseDevicePath(path);
    if (ids.hasVendor != (path.find("VEN_") != std::string::npos)) __builtin_trap();
    if (ids.hasDevice != (path.find("DEV_") != std::string::npos)) __builtin_trap();
    if (ids.hasRevision != (path.find("REV_") != std::string::npos)) __builtin_trap();
    if (ids.vendor.size() > 4 || ids.device.size() > 4) __builtin_trap();
    if (ids.hasVendor && path.find("VEN_" + ids.vendor) == std::string::npos) __builtin_trap();
    if (ids.revision.find_first_of("&\\ ") != std::string::npos) __builtin_trap();
    return 0;
}
