/*
 * Narrows UTF-16 bytes without a code page: 41 00 42 00 00 00 becomes "AB", ending at the zero
 * pair.
 */
#include "companions/core/module_name.h"

size_t NarrowModuleName(const uint8_t* bytes, size_t count, char* out) {
    size_t length = 0;
    for (size_t i = 0; i < count; ++i) {
        if (bytes[i] != 0) {
            out[length++] = static_cast<char>(bytes[i]);
            continue;
        }
        if (i + 1 >= count || bytes[i + 1] == 0) break;
    }
    out[length] = '\0';
    return length;
}
