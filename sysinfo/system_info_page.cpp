// The system information page is not filled yet; its fields keep their placeholders.
#include "sysinfo/system_info_page.h"

int ConnectWmi() { return 0; }
