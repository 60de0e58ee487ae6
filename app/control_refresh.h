// Showing the working copy in every control.
#pragma once

void RefreshControls();
