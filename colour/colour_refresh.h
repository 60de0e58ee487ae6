// The colour page's sliders and value labels, shown from the chosen display's record.
#pragma once

void RefreshColourControls();
