// Storage of the process-wide UI state.
#include "settings/ui_state.h"

UiStateRecord UiState{};
