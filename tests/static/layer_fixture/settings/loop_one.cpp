// Calls a module of its own folder that calls it back.
#include "settings/loop_one.h"

#include "settings/loop_two.h"
