// The control refresh is not built yet: controls keep what they were given.
#include "settings/refresh.h"

void RefreshControls() {}
