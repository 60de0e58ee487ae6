// Rotating static slots for formatted texts: callers hand the text straight to a control and
// never keep or free the pointer.
#pragma once

#include <cstdint>

// The decimal text of value in the next of 32 slots of 16 bytes; intact through 31 more calls.
const char* NumberToSlot(int32_t value);

// wvsprintfA formatting into one of 32 slots of 2048 bytes; a result equal to the current slot's
// text returns that slot again without using up another. Texts are cut at 2047 characters.
const char* FormatToSlot(const char* format, ...);
