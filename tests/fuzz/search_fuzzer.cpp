// Any bytes as haystack and needle (split at the first zero): the search reads nothing past the
// haystack's terminator, finds what strstr finds when not stepping over double-byte characters,
// and only ever reports a real match.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "text/core/substring_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    if (!split) return 0;
    const size_t haystackLength = static_cast<size_t>(split - data);
    const size_t rest = size - haystackLength - 1;
    const uint8_t* needleEnd = static_cast<const uint8_t*>(std::memchr(split + 1, 0, rest));
    const size_t needleLength = needleEnd ? static_cast<size_t>(needleEnd - split - 1) : rest;

    // Blocks of exactly the text plus its terminator, so any overread is reported.
    std::unique_ptr<unsigned char[]> haystack(new unsigned char[haystackLength + 1]);
    std::memcpy(haystack.get(), data, haystackLength);
    haystack[haystackLength] = 0;
    std::unique_ptr<unsigned char[]> needle(new unsigned char[needleLength + 1]);
    std::memcpy(needle.get(), split + 1, needleLength);
    needle[needleLength] = 0;

    for (bool doubleByteAware : {false, true}) {
        const long found = SearchPreparedText(haystack.get(), haystackLength, needle.get(), needleLength, doubleByteAware);
        if (found == kNotFound) {
            if (!doubleByteAware && needleLength > 0 &&
                std::strstr(reinterpret_cast<const char*>(haystack.get()), reinterpret_cast<const char*>(needle.get())))
                __builtin_trap();
            continue;
        }
        if (found < 0 || static_cast<size_t>(found) + needleLength > haystackLength) __builtin_trap();
        if (std::memcmp(haystack.get() + found, needle.get(), needleLength) != 0) __builtin_trap();
        if (!doubleByteAware) {
            const char* first = std::strstr(reinterpret_cast<const char*>(haystack.get()),
                                            reinterpret_cast<const char*>(needle.get()));
            if (first != reinterpret_cast<const char*>(haystack.get()) + found) __builtin_trap();
        }
    }
    return 0;
}
