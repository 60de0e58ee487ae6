/*
 * Finds each id by searching the whole path for its marker, so the order of the ids does not
 * matter, and a missing one leaves its flag false and its text empty.
 */
#include "sysinfo/core/device_path.h"

namespace {

constexpr size_t kIdLength = 4;

bool After(const std::string& path, const char* marker, std::string* rest) {
    const size_t at = path.find(marker);
    if (at == std::string::npos) return false;
    *rest = path.substr(at + std::char_traits<char>::length(marker));
    return true;
}

}  // namespace

DeviceIds ParseDevicePath(const std::string& path) {
    DeviceIds ids{};
    std::string rest;
    if ((ids.hasVendor = After(path, "VEN_", &rest))) ids.vendor = rest.substr(0, kIdLength);
    if ((ids.hasDevice = After(path, "DEV_", &rest))) ids.device = rest.substr(0, kIdLength);
    if ((ids.hasRevision = After(path, "REV_", &rest))) {
        // Each cut works on what the last one left, so the earliest separator wins: "07\3&0&10"
        // becomes "07\3", then "07".
        for (char separator : {'&', '\\', ' '}) {
            const size_t cut = rest.find(separator);
            if (cut != std::string::npos) rest.resize(cut);
        }
        ids.revision = rest;
    }
    return ids;
}
