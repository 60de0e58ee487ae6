// Start positions are counted down from H - N + 1, so every comparison of N bytes stays inside the
// first H bytes, also when a lead byte is the last byte before the terminator.
#include "text/core/substring_search.h"

#include <cstring>

bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0; }

long SearchPreparedText(const unsigned char* searched, size_t haystackLength, const unsigned char* needle,
                        size_t needleLength, bool doubleByteAware) {
    if (needleLength == 0 || haystackLength < needleLength) return kNotFound;
    size_t budget = haystackLength - needleLength + 1;
    size_t position = 0;
    for (;;) {
        if (searched[position] == 0) return kNotFound;
        if (std::memcmp(searched + position, needle, needleLength) == 0) return static_cast<long>(position);
        const unsigned char stepped = searched[position];
        ++position;
        if (--budget == 0) return kNotFound;
        if (doubleByteAware && IsLeadByte(stepped)) {
            ++position;
            if (--budget == 0) return kNotFound;
        }
    }
}
