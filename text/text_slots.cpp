// Fixed static storage: nothing here allocates. wvsprintfA itself writes at most 1024 bytes.
#include "text/text_slots.h"

#include <windows.h>

#include <cstdarg>

namespace {

// The longest int32_t text, "-2147483648", takes 12 bytes with its terminator, so it fits a slot.
constexpr int kNumberSlotSize = 16;
constexpr int kNumberRingSize = 32 * kNumberSlotSize;
constexpr int kTextSlotSize = 2048;
constexpr int kTextRingSize = 32 * kTextSlotSize;

char g_numberRing[kNumberRingSize];
int g_numberPosition = -kNumberSlotSize;  // the slot before offset 0: the first call uses offset 0
char g_textRing[kTextRingSize];
int g_textPosition;
// Holds each result before a slot is chosen, so arguments may point into the ring: no slot changes
// until formatting is done.
char g_scratch[kTextSlotSize];

}  // namespace

const char* NumberToSlot(int32_t value) {
    // Wraps after the last slot: (496 + 16) % 512 = 0.
    g_numberPosition = (g_numberPosition + kNumberSlotSize) % kNumberRingSize;
    char* slot = g_numberRing + g_numberPosition;
    wsprintfA(slot, "%d", value);
    return slot;
}

const char* FormatToSlot(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    wvsprintfA(g_scratch, format, arguments);
    va_end(arguments);
    g_scratch[kTextSlotSize - 1] = 0;
    // Only the latest slot is compared, so A, B, A takes three slots. At first that slot is empty,
    // so the first non-empty text lands at offset 2048.
    if (lstrcmpA(g_scratch, g_textRing + g_textPosition) != 0) {
        g_textPosition = (g_textPosition + kTextSlotSize) % kTextRingSize;
        lstrcpynA(g_textRing + g_textPosition, g_scratch, kTextSlotSize);
    }
    return g_textRing + g_textPosition;
}
