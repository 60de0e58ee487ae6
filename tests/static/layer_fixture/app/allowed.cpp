// Everything an app file may include.
#include "app/dispatch_loop.h"
#include "colour/colour_controls.h"
#include "display/display_store.h"
#include "settings/controls.h"
#include "text/text_slots.h"
