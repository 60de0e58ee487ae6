// Filling the system information page from WMI, once per process.
#pragma once

// 1 when WMI was reached and the page was filled (or had been), else 0.
int ConnectWmi();
