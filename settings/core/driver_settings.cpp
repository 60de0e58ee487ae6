// Storage of the process-wide working copy.
#include "settings/core/driver_settings.h"

DriverSettingsRecord DriverSettings{};

int DisplaySlotFromSelection(long selection) { return selection == 1 ? 1 : 0; }
