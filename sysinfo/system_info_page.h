// The system information page: filled once per process, from a read that runs off the window's
// thread, at its first showing with a working WMI connection.
#pragma once

#include <windows.h>

#include "sysinfo/system_info_record.h"

// At each showing: reads the driver's keys and starts the read of the other sources, unless the
// page was filled or a read still runs. 1 when a read was started, else 0. The page keeps its
// placeholders until the read's record arrives.
int ConnectWmi();

// kSystemInfoReadMessage's lParam: only the record the read posted is taken, and deleted here. A
// connected one fills the page, one that could not reach WMI leaves it as it is for the next
// showing to try again. Any other lParam is ignored.
void OnSystemInfoRead(LPARAM record);

// Writes the record's texts into the page's fields, in the record's order, the first time only.
void FillSystemInfo(const SystemInfoRecord& record);
