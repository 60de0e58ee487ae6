// Includes the dialog procedure from below it.
#include "app/panel_dialog.h"
#include "settings/ui_state.h"
