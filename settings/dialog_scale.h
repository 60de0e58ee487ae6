// A dialog resource's template at any scale: its font made for that scale, the dialog units that
// font gives, and its rectangles in pixels of them. MapDialogRect answers in the units of the
// font a dialog was created with, so a dialog laid out again for another scale computes its own.
#pragma once

#include <windows.h>

#include "settings/core/dialog_template.h"

// The dialog template resource id of the module, read; read false when there is none.
DialogTemplate LoadDialogTemplate(HINSTANCE module, int id);

// The template's face at its point size for a window of the given DPI: the font the dialog
// manager made for the dialog at creation (its face, weight and character set as that system
// chose them) at another height. The caller deletes it; null when it cannot be had.
HFONT CreateTemplateFont(HFONT creationFont, const DialogTemplate& dialog, UINT dpi);

// A font's dialog base units as the dialog manager takes them: the average width of the Latin
// letters (rounded) and the font's height.
struct DialogUnits {
    int baseX;
    int baseY;
};
DialogUnits DialogUnitsOf(HFONT font);

RECT DialogUnitRect(int x, int y, int cx, int cy, DialogUnits units);
