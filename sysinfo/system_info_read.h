// The system information page's slow reads (WMI, DxDiag, the DirectX files) on a thread of their
// own, which posts what it read to the window as one record; it never touches a control.
#pragma once

#include <windows.h>

#include "sysinfo/system_info_record.h"

struct IWbemLocator;

// Posted to the window when a read ends; lParam is the SystemInfoRecord. Any program can post
// this number with any lParam, so the window's thread takes the record only through
// TakePostedSystemInfoRecord. WM_APP itself stays free.
constexpr UINT kSystemInfoReadMessage = WM_APP + 1;

// Where a read gets its WMI locator and how long each enumeration waits for its object: the system's
// locator and 5 seconds. Tests put a stand-in here before a read starts; the read takes its own copy.
struct WmiSourceRecord {
    HRESULT (*createLocator)(IWbemLocator** locator);
    long objectWaitMs;
};
extern WmiSourceRecord WmiSource;

// Starts a read that posts its record to window, with the driver's fields already read into
// driverFields. False when a read still runs or its record is still queued (one at a time), or no
// thread could be started.
bool StartSystemInfoRead(HWND window, SystemInfoFields driverFields);
bool SystemInfoReadRunning();

// The record, the caller's to delete, when lParam is the one the read posted and not yet taken;
// otherwise null, and nothing is touched.
SystemInfoRecord* TakePostedSystemInfoRecord(LPARAM lParam);

// For the window's thread as window goes: a read that ends later deletes its own record, and the
// record already posted to window and not yet taken is deleted here. Nothing else is: a message
// of that number that the read did not post carries nothing of the panel's.
void DetachSystemInfoRead(HWND window);
