// The byte-wise narrowing of module names that the PSAPI process walk compares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/core/module_name.h"

namespace {

// Lays each unit down low byte first, then appends padUnits zero units as the terminator. With
// padUnits 0 the bytes end right after the last character.
std::vector<uint8_t> Utf16(const std::u16string& text, size_t padUnits = 1) {
    std::vector<uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    bytes.insert(bytes.end(), padUnits * 2, 0);
    return bytes;
}

std::string Narrow(const std::vector<uint8_t>& bytes) {
    // One byte more than the input, all 'X', so the check below passes only if the terminator was
    // really written.
    std::vector<char> out(bytes.size() + 1, 'X');
    const size_t length = NarrowModuleName(bytes.data(), bytes.size(), out.data());
    EXPECT_EQ(out[length], '\0');
    return std::string(out.data(), length);
}

// U+3042 lies in memory as 42 30, and both bytes come out. U+3000 lies as 00 30, and its zero low
// byte ends the name after the A.
TEST(ModuleName, NarrowsByteWise) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string narrow;
    } cases[] = {
        {"ASCII", Utf16(u"zevad.exe"), "zevad.exe"},
        {"Latin-1", Utf16(u"caf\u00e9.exe"), "caf\xe9.exe"},
        {"A then U+3000 cuts at A", Utf16(u"A\u3000B"), "A"},
        {"a high byte is kept as a byte", Utf16(u"\u3042x"), "\x42\x30x"},
        {"empty", Utf16(u""), ""},
        {"no terminator in the bytes", Utf16(u"abc", 0), "abc"},
        {"no bytes at all", {}, ""},
        {"a last lone zero byte", {'a', 0, 'b', 0}, "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(Narrow(c.bytes), c.narrow) << c.name;
}

}  // namespace
