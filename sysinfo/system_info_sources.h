// Reading the system information page's sources into field texts, without touching a control.
#pragma once

#include "sysinfo/system_info_record.h"

struct IWbemServices;

// The clock, the system locale, the DirectX version and the memory status.
void ReadLocalSources(SystemInfoFields* fields);
// The driver's Enum and Device0 keys: the vendor, device and revision, the video BIOS and the mode.
void ReadDriverKeys(SystemInfoFields* fields);
// The three WMI blocks; each enumeration waits at most objectWaitMs for its object.
void ReadWmiBlocks(IWbemServices* services, long objectWaitMs, SystemInfoFields* fields);
