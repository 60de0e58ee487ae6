// The settings load is not built yet: the working copy keeps its zero start values.
#include "settings/load.h"

void LoadSettings(HWND) {}
