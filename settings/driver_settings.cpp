// Storage of the process-wide working copy.
#include "settings/driver_settings.h"

DriverSettingsRecord DriverSettings{};

int DisplaySlotFromSelection(long selection) { return selection == 1 ? 1 : 0; }
