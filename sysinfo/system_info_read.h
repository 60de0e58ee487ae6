// The system information page's slow reads (WMI, DxDiag, the DirectX files) on a thread of their
// own, which posts what it read to the window as one record; it never touches a control.
#pragma once

#include <windows.h>

#include "sysinfo/system_info_record.h"

struct IWbemLocator;

// Posted to the window when a read ends; lParam is the SystemInfoRecord, which the window's thread
// deletes. WM_APP itself stays free.
constexpr UINT kSystemInfoReadMessage = WM_APP + 1;

// Where a read gets its WMI locator and how long each enumeration waits for its object: the system's
// locator and 5 seconds. Tests put a stand-in here before a read starts; the read takes its own copy.
struct WmiSourceRecord {
    HRESULT (*createLocator)(IWbemLocator** locator);
    long objectWaitMs;
};
extern WmiSourceRecord WmiSource;

// Starts a read that posts its record to window, with the driver's fields already read into
// driverFields. False when a read still runs (one at a time) or no thread could be started.
bool StartSystemInfoRead(HWND window, SystemInfoFields driverFields);
bool SystemInfoReadRunning();

// For the window's thread as window goes: a read that ends later deletes its own record, and the
// records already posted are taken from the queue and deleted.
void DetachSystemInfoRead(HWND window);
