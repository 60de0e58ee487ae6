// The extended dialog template (DLGTEMPLATEEX) as the resource holds it, read into a plain record:
// the dialog's frame and font, then one row per control in template order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DialogItemTemplate {
    uint32_t style;
    uint32_t exStyle;
    int16_t x, y, cx, cy;  // dialog units
    uint32_t id;
    std::wstring className;  // upper case; the predefined classes' ordinals as their names
    std::wstring text;       // an ordinal (an icon's or bitmap's id) reads as "#" and its number
};

struct DialogTemplate {
    bool read;  // false when the bytes are not a whole extended template
    uint32_t style;
    uint32_t exStyle;
    int16_t x, y, cx, cy;
    std::wstring title;
    uint16_t pointSize;
    uint16_t weight;
    uint8_t italic;
    uint8_t charset;
    std::wstring font;
    std::vector<DialogItemTemplate> items;
};

// Reads size bytes of a DLGTEMPLATEEX with DS_SETFONT (the only kind the panel's resources hold).
// Nothing is read past the end: a template cut short comes back with read false.
DialogTemplate ReadDialogTemplate(const uint8_t* bytes, size_t size);
