// The mode request built from the three list texts.
#include <gtest/gtest.h>

#include "display/core/mode_request.h"

namespace {

// Tables of cases check how the texts of three lists become a mode request and how that request is
// compared with the mode in use. BuildModeRequest fills the values and a mask of fields,
// DecimalValue gives the rule for reading numbers, and AsksForModeInUse uses the mask to decide
// what to compare. The functions work on plain values, so no display or window is needed.
TEST(ModeRequest, FromListTexts) {
    const struct {
        const char* resolution;
        const char* depth;
        const char* frequency;
        uint32_t fields;
        uint32_t width, height, bits, hertz;
    } cases[] = {
        {"1024 x 768", "32", "60", kModeFrequency | kModeSize | kModeDepth, 1024, 768, 32, 60},
        {"800 x 600", "16", "75", kModeFrequency | kModeSize | kModeDepth, 800, 600, 16, 75},
        {"", "", "", kModeFrequency, 0, 0, 0, 0},              // no selection anywhere
        {"", "32", "60", kModeFrequency | kModeDepth, 0, 0, 32, 60},
        {"1280x1024", "32", "0", kModeFrequency | kModeDepth, 0, 0, 32, 0},  // no " x "
        {" 640 x 480", "8", "abc", kModeFrequency | kModeSize | kModeDepth, 640, 480, 8, 0},
        {"x x 480", "bits", "60", kModeFrequency | kModeSize | kModeDepth, 0, 480, 0, 60},
    };
    for (const auto& c : cases) {
        // A bit in fields says that a text had the right form, not that its number was good. "x x
        // 480" contains " x ", so kModeSize is set with width 0 and height 480, and "bits" sets
        // kModeDepth with 0. The frequency bit is set even for an empty text.
        const DisplayModeRequest request = BuildModeRequest(c.resolution, c.depth, c.frequency);
        EXPECT_EQ(request.fields, c.fields) << c.resolution << "|" << c.depth << "|" << c.frequency;
        EXPECT_EQ(request.width, c.width) << c.resolution;
        EXPECT_EQ(request.height, c.height) << c.resolution;
        EXPECT_EQ(request.bitsPerPixel, c.bits) << c.depth;
        EXPECT_EQ(request.frequency, c.hertz) << c.frequency;
    }
}

// Leading blanks are skipped, one sign may stand directly before the digits, and reading stops at
// the first other character: "  \t75Hz" gives 75, but "- 5" gives 0. Values out of range are
// clamped to the int32_t limits, a case the C standard leaves undefined for atoi.
TEST(ModeRequest, DecimalValueReadsLikeAtoi) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"60", 60},           {"  \t75Hz", 75},     {"-12", -12},        {"+7", 7}, {"", 0},
        {"x", 0},             {"- 5", 0},           {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
        {"99999999999999999999", INT32_MAX},        {"-99999999999999999999", INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalValue(c.text), c.value) << c.text;
}

// The mode in use as Wine's 32-bit display driver reports it: 1280 x 1024 at 32 bits, 60 Hz,
// while it lists every mode at 0 Hz.
TEST(ModeRequest, AsksForTheModeInUseByTheFieldsItCarries) {
    const DisplayModeRequest inUse{kModeFrequency | kModeSize | kModeDepth, 1280, 1024, 32, 60};
    const struct {
        const char* name;
        DisplayModeRequest request;
        bool inUse;
    } cases[] = {
        {"every field the same", {kModeFrequency | kModeSize | kModeDepth, 1280, 1024, 32, 60}, true},
        {"frequency 0: the display's default", {kModeFrequency | kModeSize | kModeDepth, 1280, 1024, 32, 0}, true},
        {"frequency 1: the display's default", {kModeFrequency | kModeSize | kModeDepth, 1280, 1024, 32, 1}, true},
        {"another frequency", {kModeFrequency | kModeSize | kModeDepth, 1280, 1024, 32, 75}, false},
        {"another depth", {kModeFrequency | kModeSize | kModeDepth, 1280, 1024, 16, 0}, false},
        {"another width", {kModeFrequency | kModeSize | kModeDepth, 1024, 1024, 32, 0}, false},
        {"another height", {kModeFrequency | kModeSize | kModeDepth, 1280, 768, 32, 0}, false},
        {"no size asked for", {kModeFrequency | kModeDepth, 0, 0, 32, 0}, true},
        {"no depth asked for", {kModeFrequency | kModeSize, 1280, 1024, 0, 60}, true},
        {"only frequency 0, as with empty lists", {kModeFrequency, 0, 0, 0, 0}, true},
        {"only another frequency", {kModeFrequency, 0, 0, 0, 50}, false},
    };
    // A value whose bit is missing is not compared, so width 0 without kModeSize still matches
    // 1280. A request with only frequency 0 therefore has nothing that can differ and matches,
    // while 50 against 60 does not.
    for (const auto& c : cases) EXPECT_EQ(AsksForModeInUse(c.request, inUse), c.inUse) << c.name;
}

}  // namespace
