// The dialog procedure's folder, too, includes one way: naming back a file that names this one closes a circle.
#include "app/allowed.h"
