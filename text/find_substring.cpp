// Case folding follows the user's locale through LCMapStringA; the stepping is the core's.
#include "text/find_substring.h"

#include <windows.h>

#include <memory>
#include <new>

#include "text/core/substring_search.h"

namespace {

// A zero-filled block one byte longer than the text, holding its lower-case form. The mapping is
// given the text's length as capacity, so the block's last byte stays its terminator even if a
// locale's lower case were longer. Null when the block cannot be had or the mapping fails.
std::unique_ptr<char[]> LowerCaseCopy(const char* text, int length) {
    std::unique_ptr<char[]> copy(new (std::nothrow) char[static_cast<size_t>(length) + 1]());
    if (!copy) return nullptr;
    LCMapStringA(GetUserDefaultLCID(), LCMAP_LOWERCASE, text, length, copy.get(), length);
    if (copy[0] == 0) return nullptr;
    return copy;
}

}  // namespace

const char* FindSubstring(const char* haystack, const char* needle, int flags) {
    if (!haystack || !needle || !*haystack || !*needle) return nullptr;
    const int haystackLength = lstrlenA(haystack);
    const char* searched = haystack;
    const char* searchedNeedle = needle;
    std::unique_ptr<char[]> lowerHaystack;
    std::unique_ptr<char[]> lowerNeedle;
    if (flags & kIgnoreCase) {
        lowerHaystack = LowerCaseCopy(haystack, haystackLength);
        lowerNeedle = LowerCaseCopy(needle, lstrlenA(needle));
        if (!lowerHaystack || !lowerNeedle) return nullptr;
        searched = lowerHaystack.get();
        searchedNeedle = lowerNeedle.get();
    }
    const long offset = SearchPreparedText(reinterpret_cast<const unsigned char*>(searched),
                                           static_cast<size_t>(haystackLength),
                                           reinterpret_cast<const unsigned char*>(searchedNeedle),
                                           static_cast<size_t>(lstrlenA(searchedNeedle)), (flags & kDoubleByteAware) != 0);
    return offset == kNotFound ? nullptr : haystack + offset;
}
