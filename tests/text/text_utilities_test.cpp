// FindSubstring with the locale's case folding, and the two rings of formatted texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text/find_substring.h"
#include "text/text_slots.h"

namespace {

TEST(FindSubstring, FoldsCaseAndPointsIntoTheCallersHaystack) {
    const char haystack[] = "DADIZODA.EXE";
    EXPECT_EQ(FindSubstring(haystack, "dadizoda.exe", kIgnoreCase | kDoubleByteAware), haystack);
    EXPECT_EQ(FindSubstring(haystack, "dadizoda.exe", kDoubleByteAware), nullptr);
    // The match starts inside the file name: "C:\Drivers\" takes offsets 0 to 10 and "Me" 11 and
    // 12, so "Zevad.exe" begins at 13.
    const char process[] = "C:\\Drivers\\MeZevad.exe.bak";
    EXPECT_EQ(FindSubstring(process, "ZEVAD.EXE", 3), process + 13);
}

TEST(FindSubstring, NullOrEmptyOrLongerNeedleFindsNothing) {
    EXPECT_EQ(FindSubstring(nullptr, "a", 3), nullptr);
    EXPECT_EQ(FindSubstring("a", nullptr, 3), nullptr);
    EXPECT_EQ(FindSubstring("", "a", 3), nullptr);
    EXPECT_EQ(FindSubstring("a", "", 3), nullptr);
    EXPECT_EQ(FindSubstring("abc", "abcd", 3), nullptr);
    const char text[] = "abc";
    EXPECT_EQ(FindSubstring(text, "BC", 3), text + 1);
}

TEST(FindSubstring, DoubleByteStepping) {
    // 0x81 is a lead byte, so the aware search steps over both bytes and never tries offset 1;
    // 0xB1 below stands alone, so there the search does try it.
    const char wide[] = "\x81\x41";
    EXPECT_EQ(FindSubstring(wide, "\x41", kDoubleByteAware), nullptr);
    EXPECT_EQ(FindSubstring(wide, "\x41", 0), wide + 1);
    const char katakana[] = "\xB1\x41";
    EXPECT_EQ(FindSubstring(katakana, "\x41", kDoubleByteAware), katakana + 1);
}

TEST(NumberToSlot, ThirtyTwoSlotsOfDecimalText) {
    // The lowest int is written as a subtraction because 2147483648 itself does not fit in an int.
    // Its text is the longest, 11 characters and a terminator, within the 16 of a slot.
    const char* first = NumberToSlot(-2147483647 - 1);
    EXPECT_STREQ(first, "-2147483648");
    const char* previous = first;
    // Adjacent addresses hold only while the ring does not wrap, so the first call above must have
    // received the ring's first slot.
    for (int i = 2; i <= 32; ++i) {
        const char* slot = NumberToSlot(i);
        EXPECT_EQ(slot, previous + 16) << i;
        previous = slot;
    }
    EXPECT_STREQ(first, "-2147483648") << "intact through 31 more calls";
    EXPECT_EQ(NumberToSlot(33), first);
    EXPECT_STREQ(first, "33");
}

TEST(FormatToSlot, EqualTextsShareASlotAndLongTextsAreCut) {
    // The process's first call, with an empty result: slot 0, which starts out empty, without moving.
    const char* first = FormatToSlot("%s", "");
    EXPECT_STREQ(first, "");
    EXPECT_EQ(FormatToSlot("%s", ""), first);
    // The text differs from the current slot's, so the ring moves on by one slot of 2048
    // characters.
    const char* a = FormatToSlot("%d.%d", 2, 2);
    EXPECT_EQ(a, first + 2048);
    EXPECT_STREQ(a, "2.2");
    EXPECT_EQ(FormatToSlot("%d.%d", 2, 2), a);
    const char* b = FormatToSlot("%d.%d", 2, 3);
    EXPECT_STREQ(b, "2.3");
    EXPECT_NE(b, a);
    EXPECT_STREQ(a, "2.2");
    // 31 further changes keep a's text; the 32nd change comes back to its slot.
    for (int i = 0; i < 30; ++i) FormatToSlot("%d", i);
    EXPECT_STREQ(a, "2.2");
    // With a in slot 1 and b in slot 2, the loop filled 3 to 31 and then 0, so this change lands
    // on 1.
    EXPECT_EQ(FormatToSlot("last"), a);

    const std::string longText(3000, 'x');
    const char* cut = FormatToSlot("%s", longText.c_str());
    EXPECT_LE(std::strlen(cut), 2047u);
    // Just the characters kept are compared, so the cut text must be a prefix of the long one.
    EXPECT_EQ(longText.compare(0, std::strlen(cut), cut), 0);
}

}  // namespace
