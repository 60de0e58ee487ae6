// The extended dialog template reader on a template built here byte by byte: its fields, the
// predefined classes' ordinals, the four-byte alignment of each row, and every length cut short.
#include "settings/core/dialog_template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Bytes {
    std::vector<uint8_t> data;
    template <typename T>
    void Put(T value) {
        for (size_t i = 0; i < sizeof value; ++i) data.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void Text(const std::u16string& text) {
        for (char16_t unit : text) Put<uint16_t>(unit);
        Put<uint16_t>(0);
    }
    void Align() {
        while (data.size() % 4) data.push_back(0);
    }
};

// A dialog of two controls: a predefined class by ordinal with a text, and a class by name with an
// ordinal for its text and two bytes of creation data.
std::vector<uint8_t> TwoControlTemplate() {
    Bytes b;
    b.Put<uint16_t>(1), b.Put<uint16_t>(0xFFFF), b.Put<uint32_t>(0);
    b.Put<uint32_t>(0x00000100), b.Put<uint32_t>(0x80C80040);  // exStyle, style (DS_SETFONT among them)
    b.Put<uint16_t>(2);
    b.Put<int16_t>(22), b.Put<int16_t>(17), b.Put<int16_t>(350), b.Put<int16_t>(303);
    b.Put<uint16_t>(0), b.Put<uint16_t>(0);  // no menu, the default class
    b.Text(u"Title");
    b.Put<uint16_t>(9), b.Put<uint16_t>(400), b.Put<uint8_t>(0), b.Put<uint8_t>(0x80);
    b.Text(u"MS UI Gothic");
    b.Align();
    b.Put<uint32_t>(0), b.Put<uint32_t>(0), b.Put<uint32_t>(0x50010000);
    b.Put<int16_t>(2), b.Put<int16_t>(3), b.Put<int16_t>(33), b.Put<int16_t>(14), b.Put<uint32_t>(1034);
    b.Put<uint16_t>(0xFFFF), b.Put<uint16_t>(0x0080);  // BUTTON
    b.Text(u"OK");
    b.Put<uint16_t>(0);
    b.Align();
    b.Put<uint32_t>(0), b.Put<uint32_t>(0x200), b.Put<uint32_t>(0x5000000E);
    b.Put<int16_t>(-1), b.Put<int16_t>(87), b.Put<int16_t>(13), b.Put<int16_t>(14), b.Put<uint32_t>(0xFFFFFFFF);
    b.Text(u"msctls_trackbar32");
    b.Put<uint16_t>(0xFFFF), b.Put<uint16_t>(129);
    b.Put<uint16_t>(2), b.Put<uint16_t>(0xABCD);
    return b.data;
}

TEST(DialogTemplateReader, ReadsTheFrameTheFontAndEveryRow) {
    const std::vector<uint8_t> bytes = TwoControlTemplate();
    const DialogTemplate t = ReadDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(t.read);
    EXPECT_EQ(t.style, 0x80C80040u);
    EXPECT_EQ(t.exStyle, 0x100u);
    EXPECT_EQ((std::vector<int>{t.x, t.y, t.cx, t.cy}), (std::vector<int>{22, 17, 350, 303}));
    EXPECT_EQ(t.title, L"Title");
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.weight, 400);
    EXPECT_EQ(t.charset, 0x80);
    EXPECT_EQ(t.font, L"MS UI Gothic");
    ASSERT_EQ(t.items.size(), 2u);
    EXPECT_EQ(t.items[0].className, L"BUTTON");
    EXPECT_EQ(t.items[0].text, L"OK");
    EXPECT_EQ(t.items[0].id, 1034u);
    EXPECT_EQ((std::vector<int>{t.items[0].x, t.items[0].y, t.items[0].cx, t.items[0].cy}),
              (std::vector<int>{2, 3, 33, 14}));
    EXPECT_EQ(t.items[1].className, L"MSCTLS_TRACKBAR32");
    EXPECT_EQ(t.items[1].text, L"#129");
    EXPECT_EQ(t.items[1].exStyle, 0x200u);
    EXPECT_EQ(t.items[1].x, -1);
    EXPECT_EQ(t.items[1].id, 0xFFFFFFFFu);
}

TEST(DialogTemplateReader, ATemplateCutShortAnywhereIsNotRead) {
    const std::vector<uint8_t> whole = TwoControlTemplate();
    for (size_t size = 0; size < whole.size(); ++size) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(ReadDialogTemplate(cut.data(), cut.size()).read) << size << " of " << whole.size() << " bytes";
    }
    EXPECT_FALSE(ReadDialogTemplate(nullptr, 100).read);
}

TEST(DialogTemplateReader, AnOldStyleTemplateIsNotRead) {
    std::vector<uint8_t> bytes = TwoControlTemplate();
    bytes[2] = 0;  // no DLGTEMPLATEEX signature
    EXPECT_FALSE(ReadDialogTemplate(bytes.data(), bytes.size()).read);
}

}  // namespace
