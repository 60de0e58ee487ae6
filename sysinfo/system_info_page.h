// Filling the system information page from WMI, once per process.
#pragma once

struct IWbemServices;

// 1 when WMI was reached and the page was filled (or had been), else 0.
int ConnectWmi();

// Fills the page on its first call in the process, with WMI data from services; each
// enumeration waits at most objectWaitMs milliseconds for an object. ConnectWmi calls it with
// its own connection and 5 seconds.
void FillSystemInfo(IWbemServices* services, long objectWaitMs);
