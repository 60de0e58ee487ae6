// The vendor, device and revision ids in the display adapter's device path, such as
// PCI\VEN_ABCD&DEV_12EF&SUBSYS_0&REV_07\3&0&10.
#pragma once

#include <string>

struct DeviceIds {
    bool hasVendor;
    std::string vendor;  // up to 4 characters after "VEN_"
    bool hasDevice;
    std::string device;  // up to 4 characters after "DEV_"
    bool hasRevision;
    std::string revision;  // after "REV_", up to the first "&", "\" or blank
};

DeviceIds ParseDevicePath(const std::string& path);
