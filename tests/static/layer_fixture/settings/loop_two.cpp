// The other half of the circle.
#include "settings/loop_two.h"

#include "settings/loop_one.h"
