// The search's stepping over prepared bytes: substrings, double-byte steps, the last position.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text/core/substring_search.h"

namespace {

long Search(const std::string& haystack, const std::string& needle, bool doubleByteAware) {
    return SearchPreparedText(reinterpret_cast<const unsigned char*>(haystack.c_str()), haystack.size(),
                              reinterpret_cast<const unsigned char*>(needle.c_str()), needle.size(), doubleByteAware);
}

TEST(SubstringSearch, Cases) {
    const struct {
        const char* haystack;
        const char* needle;
        bool doubleByteAware;
        long offset;
    } cases[] = {
        {"mezevad.exe.bak", "zevad.exe", true, 2},
        {"dadizoda.exe", "dadizoda.exe", true, 0},
        {"abc", "bc", false, 1},  // the last possible start position
        {"abc", "abcd", false, kNotFound},
        {"abc", "", false, kNotFound},
        {"", "a", false, kNotFound},
        {"\x81\x41", "\x41", true, kNotFound},  // second byte of a double-byte character
        {"\x81\x41", "\x41", false, 1},
        {"\xB1\x41", "\x41", true, 1},  // half-width katakana is one byte
        {"\x80\x41", "\x41", true, 1},
        {"\xA0\x41", "\x41", true, 1},
        {"\xE0\x41\x41", "\x41", true, 2},
        {"\x9F\x41\x41", "\x41", true, 2},
        {"\x41\x81", "\x81", true, 1},  // a lead byte as the very last byte
        {"\x81", "x", true, kNotFound},
        {"\x81\x81\x41", "\x41", true, 2},  // 81 81 is one character, 41 the next
    };
    for (const auto& c : cases)
        EXPECT_EQ(Search(c.haystack, c.needle, c.doubleByteAware), c.offset)
            << "haystack of " << std::strlen(c.haystack) << " bytes, needle " << c.needle;
}

TEST(SubstringSearch, NeverReadsAtOrPastTheTerminator) {
    // Exactly H + 1 readable bytes: AddressSanitizer reports any read beyond the block.
    for (const char* text : {"\x81", "a\x81", "\xE0\xE0\xE0", "zzzzzzzz\xFF"}) {
        const size_t length = std::strlen(text);
        auto* block = new unsigned char[length + 1];
        std::memcpy(block, text, length + 1);
        const unsigned char needle[] = {'q', 0};
        EXPECT_EQ(SearchPreparedText(block, length, needle, 1, true), kNotFound);
        delete[] block;
    }
}

TEST(SubstringSearch, LeadBytes) {
    for (int byte = 0; byte < 256; ++byte) {
        const bool lead = (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0;
        EXPECT_EQ(IsLeadByte(static_cast<unsigned char>(byte)), lead) << byte;
    }
}

}  // namespace
