// The system information rules without any system call: DirectX from file versions and its
// text, the device path ids, the operating-system line, the fixed-format lines and WMI values.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "sysinfo/core/device_path.h"
#include "sysinfo/core/directx_rules.h"
#include "sysinfo/core/report_texts.h"

namespace {

// Two words to each 32-bit half, the more significant one on top: V(4, 2, 0, 95) is {0x00040002,
// 0x0000005F}. The cast comes before the shift so that a word such as 0xFFFF is not shifted into
// the sign bit of an int.
FileVersion V(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    return {static_cast<uint32_t>(a) << 16 | b, static_cast<uint32_t>(c) << 16 | d};
}

using Files = std::map<std::string, FileVersion>;

// The callback through which the probe sees files: context carries the case's map, and a name not
// in it reads as a missing file, leaving version untouched.
bool ReadFrom(const char* file, FileVersion* version, void* context) {
    const Files& files = *static_cast<const Files*>(context);
    const auto found = files.find(file);
    if (found == files.end()) return false;
    *version = found->second;
    return true;
}

// Takes the map by value because the callback's context is a non-const pointer; the copy lives
// until the probe has returned.
std::u16string Probe(Files files) { return DirectXText(ProbeDirectXVersions(ReadFrom, &files)); }

TEST(DirectXRules, TextFromDxDiagValues) {
    EXPECT_EQ(DirectXText({11, 0, kNoLetter}), u"11.0");
    EXPECT_EQ(DirectXText({9, 0, u'C'}), u"9.0c");
    EXPECT_EQ(DirectXText({9, 0, u'c'}), u"9.0c");
    EXPECT_EQ(DirectXText({8, 1, u'\u00C9'}), u"8.1\u00C9") << "only A to Z are lower-cased";
}

TEST(DirectXRules, FileProbe) {
    const struct {
        const char* name;
        Files files;
        std::u16string text;
    } cases[] = {
        {"nothing", {}, u"0.0"},
        {"ddraw 4.2.0.95", {{"\\ddraw.dll", V(4, 2, 0, 95)}}, u"1.0"},
        {"ddraw 4.2.0.94", {{"\\ddraw.dll", V(4, 2, 0, 94)}}, u"0.0"},
        {"7.0a", {{"\\ddraw.dll", V(4, 7, 0, 700)}, {"\\dinput.dll", V(4, 7, 0, 716)}}, u"7.0a"},
        {"6.1 files skip the 4-or-5 rows", {{"\\ddraw.dll", V(6, 1, 7600, 16385)}, {"\\dinput.dll", V(6, 1, 7600, 16385)}}, u"7.0a"},
        {"d3d9 wins over everything", {{"\\ddraw.dll", V(4, 7, 0, 700)}, {"\\dpnet.dll", V(5, 2, 3677, 134)}, {"\\d3d9.dll", V(0, 0, 0, 0)}}, u"9.0"},
        {"5.x floors", {{"\\ddraw.dll", V(5, 1, 2258, 400)}, {"\\d3d8.dll", V(5, 1, 2600, 900)}}, u"8.1"},
        {"d3d8 4.8.1.901", {{"\\d3d8.dll", V(4, 8, 1, 901)}}, u"8.1a"},
        {"a later row overwrites", {{"\\d3d8.dll", V(4, 8, 1, 901)}, {"\\mpg2splt.ax", V(6, 3, 1, 885)}}, u"8.1b"},
        {"dpnet 4.9.0.134", {{"\\dpnet.dll", V(4, 9, 0, 134)}}, u"8.2"},
        {"dpnet 6.0 fails the 4-or-5 rule", {{"\\dpnet.dll", V(6, 0, 0, 0)}}, u"0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Probe(c.files), c.text) << c.name;
}

TEST(DirectXRules, AtLeastComparesUnsignedWords) {
    EXPECT_TRUE(AtLeast(V(4, 2, 0, 95), {4, 2, 0, 95}));
    EXPECT_TRUE(AtLeast(V(4, 3, 0, 0), {4, 2, 0, 95}));
    EXPECT_FALSE(AtLeast(V(4, 2, 0, 94), {4, 2, 0, 95}));
    EXPECT_TRUE(AtLeast(V(0xFFFF, 0, 0, 0), {4, 2, 0, 95}));
    EXPECT_TRUE(AtLeast(V(4, 2, 0xFFFF, 0), {4, 2, 1, 0}));
}

// Vendor and device take up to four characters after their marker, even across a separator:
// VEN_AB&DEV_1 gives "AB&D". The revision has no such width and ends at a space, a backslash, an
// ampersand or the end of the text.
TEST(DevicePath, Ids) {
    const struct {
        const char* path;
        bool vendor, device, revision;
        const char* vendorId;
        const char* deviceId;
        const char* revisionId;
    } cases[] = {
        {"PCI\\VEN_ABCD&DEV_12EF&SUBSYS_0&REV_07\\3&0&10", true, true, true, "ABCD", "12EF", "07"},
        {"PCI\\VEN_AB&DEV_1&REV_0123456789", true, true, true, "AB&D", "1&RE", "0123456789"},
        {"PCI\\DEV_12", false, true, false, "", "12", ""},
        {"REV_07 more", false, false, true, "", "", "07"},
        {"REV_a\\b&c", false, false, true, "", "", "a"},
        {"nothing to see", false, false, false, "", "", ""},
        {"", false, false, false, "", "", ""},
    };
    for (const auto& c : cases) {
        const DeviceIds ids = ParseDevicePath(c.path);
        EXPECT_EQ(ids.hasVendor, c.vendor) << c.path;
        EXPECT_EQ(ids.hasDevice, c.device) << c.path;
        EXPECT_EQ(ids.hasRevision, c.revision) << c.path;
        EXPECT_EQ(ids.vendor, c.vendorId) << c.path;
        EXPECT_EQ(ids.device, c.deviceId) << c.path;
        EXPECT_EQ(ids.revision, c.revisionId) << c.path;
    }
}

// The prefix goes only when it matches in case and with its trailing space. One space always
// follows the caption, so a caption that ends in a space gives two, and the bracket follows the
// service pack directly.
TEST(ReportTexts, OperatingSystemLine) {
    EXPECT_EQ(OperatingSystemText(L"Microsoft Windows 7 Professional ", L"Service Pack 1", L"6.1.7601"),
              L"Windows 7 Professional  Service Pack 1(6.1.7601)");
    EXPECT_EQ(OperatingSystemText(L"microsoft Windows", L"", L"6.1"), L"microsoft Windows (6.1)");
    EXPECT_EQ(OperatingSystemText(L"Microsoft", L"", L"1"), L"Microsoft (1)") << "shorter than the prefix";
    EXPECT_EQ(OperatingSystemText(L"Microsoft ", L"", L""), L" ()");
}

TEST(ReportTexts, FixedFormats) {
    EXPECT_EQ(MegabytesText(8ull << 30), L"8192 MB");
    // Rounds down: one byte short of a megabyte is 0.
    EXPECT_EQ(MegabytesText((1u << 20) - 1), L"0 MB");
    EXPECT_EQ(MegabytesText(2147483648u), L"2048 MB");
    EXPECT_EQ(MegabytesText(64ull << 40), L"67108864 MB") << "shifted as a 64-bit value";
    // Width in the low word, height in the high word. The all-ones case shows that the two are
    // read differently: the low word as unsigned 65535, the high word as signed -1.
    EXPECT_EQ(GraphicsModeText(1024 | 768u << 16), L"1024 by 768");
    EXPECT_EQ(GraphicsModeText(0), L"0 by 0");
    EXPECT_EQ(GraphicsModeText(0xFFFFFFFF), L"65535 by -1");
    EXPECT_EQ(VideoBiosText(0), L"0.0");
    // The low word comes first, in decimal: 0x1234 is 4660, then the high word 2.
    EXPECT_EQ(VideoBiosText(0x00021234), L"4660.2");
}

TEST(ReportTexts, VariantFormats) {
    auto text = [](VariantValue value) {
        // If VariantText returned true without writing, "unset" would show up in the comparison.
        std::wstring out = L"unset";
        return VariantText(value, &out) ? out : L"<none>";
    };
    VariantValue v{};
    v.vt = 17, v.ui1 = 65;
    EXPECT_EQ(text(v), L"'A' (65, 0x41)");
    // A byte that is no printable character is given without the quoted part.
    v.ui1 = 10;
    EXPECT_EQ(text(v), L"10 (0xA)");
    v.ui1 = 0xE9;
    EXPECT_EQ(text(v), L"'\u00E9' (233, 0xE9)");
    v = {};
    v.vt = 3, v.i4 = 255;
    EXPECT_EQ(text(v), L"255 (0xFF)");
    // The decimal is signed while the hex shows the same 32 bits; the 16-bit -1 below comes out
    // unsigned in both.
    v.i4 = -1;
    EXPECT_EQ(text(v), L"-1 (0xFFFFFFFF)");
    v = {};
    v.vt = 2, v.i2 = -1;
    EXPECT_EQ(text(v), L"65535 (0xFFFF)");
    v = {};
    v.vt = 4, v.r4 = 1.5f;
    // Ten characters wide with four decimals, hence the four leading spaces.
    EXPECT_EQ(text(v), L"    1.5000");
    v = {};
    v.vt = 5, v.r8 = 1e300;
    // 301 digits before the point, the point and four decimals make 306, so a small fixed buffer
    // would not hold the text.
    EXPECT_EQ(text(v).size(), 306u);
    v = {};
    v.vt = 8, v.bstr = L"Wine";
    EXPECT_EQ(text(v), L"Wine");
    v.bstr = nullptr;
    // A null string is still a value with an empty text, not a missing one.
    EXPECT_EQ(text(v), L"");
    v = {};
    v.vt = 11, v.boolean = true;
    EXPECT_EQ(text(v), L"TRUE");
    v.boolean = false;
    EXPECT_EQ(text(v), L"FALSE");
    v = {};
    v.vt = 1;
    EXPECT_EQ(text(v), L"<null>");
    // For these types VariantText returns false, unlike the types below, which do give a text, the
    // error one. 8195 is 8192 + 3 and has no text, whereas 8192 + 19 is a conversion error.
    for (uint16_t none : {9, 8194, 8195, 8196, 8197, 8200, 8201, 8203, 8209}) {
        v = {};
        v.vt = none;
        EXPECT_EQ(text(v), L"<none>") << none;
    }
    for (uint16_t other : {0, 7, 19, 8192 + 19, 0x4000 | 3}) {
        v = {};
        v.vt = other;
        EXPECT_EQ(text(v), L"<conversion error>") << other;
    }
}

}  // namespace
