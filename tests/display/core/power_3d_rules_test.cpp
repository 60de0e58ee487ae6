// Power-plan bits, the DPST bit and level, anisotropy items and the 3D mode rule.
#include <gtest/gtest.h>

#include "display/core/power_3d_rules.h"

namespace {

// These tests pin down the rules that turn stored driver words into list items or slider positions
// and back. Reading a power plan needs exactly one of the bits 0x1000, 0x2000 and 0x4000; none or
// several give -1, and bits outside them are ignored. Writing must keep those other bits.
TEST(PowerPlan, ItemFromPlanBitsOnly) {
    const struct {
        uint32_t word;
        int item;
    } cases[] = {{0x1000, 0}, {0x2000, 1}, {0x4000, 2}, {0x3000, -1}, {0, -1}, {0x7000, -1},
                 {0xFFFF9FFFu, 0}, {0x1003, 0}, {0x8000, -1}};
    for (const auto& c : cases) EXPECT_EQ(PowerPlanItem(c.word), c.item) << std::hex << c.word;
}

TEST(PowerPlan, PickSetsExactlyOnePlanBitAndKeepsTheRest) {
    EXPECT_EQ(WithPowerPlan(0x1003, 2), 0x4003u);
    EXPECT_EQ(WithPowerPlan(0x3000, 1), 0x2000u);
    EXPECT_EQ(WithPowerPlan(0x7000, 0), 0x1000u);
    // Clearing the three plan bits gives 0xFFFF8FFF, and adding 0x2000 for item 1 gives
    // 0xFFFFAFFF. Items outside 0 to 2, tried next, leave the word as it was.
    EXPECT_EQ(WithPowerPlan(0xFFFFFFFFu, 1), 0xFFFFAFFFu);
    EXPECT_EQ(WithPowerPlan(0x1003, -1), 0x1003u);
    EXPECT_EQ(WithPowerPlan(0x1003, 3), 0x1003u);
    for (uint32_t word : {0u, 0x3000u, 0x7FFFu, 0xFFFFFFFFu})
        for (int item = 0; item < 3; ++item) EXPECT_EQ(PowerPlanItem(WithPowerPlan(word, item)), item);
}

TEST(Dpst, BitOneOnlyAndLevelPositions) {
    EXPECT_EQ(WithDpst(0x10, true), 0x12u);
    EXPECT_EQ(WithDpst(0, true), 2u);
    EXPECT_EQ(WithDpst(0xFF, false), 0xFDu);
    const struct {
        int32_t level;
        int position;
    } cases[] = {{0, 0}, {1, 0}, {3, 2}, {6, 5}, {7, 5}, {INT32_MIN, 0}, {INT32_MAX, 5}, {-5, 0}};
    // Levels 1 to 6 map to positions 0 to 5 and others are clamped. INT32_MIN is tried because
    // subtracting 1 before clamping would overflow.
    for (const auto& c : cases) EXPECT_EQ(DpstPositionForLevel(c.level), c.position) << c.level;
}

TEST(Anisotropy, ItemsBothWays) {
    const int32_t values[] = {0, 2, 4, 8, 16};
    for (int item = 0; item < 5; ++item) {
        EXPECT_EQ(AnisotropyItem(values[item]), item);
        // No item stands for -7, so a call that returns true without writing is noticed.
        int32_t stored = -7;
        EXPECT_TRUE(AnisotropyForItem(item, &stored));
        EXPECT_EQ(stored, values[item]);
    }
    EXPECT_EQ(AnisotropyItem(3), -1);
    EXPECT_EQ(AnisotropyItem(6), -1);
    int32_t stored = 16;
    EXPECT_FALSE(AnisotropyForItem(5, &stored));
    EXPECT_FALSE(AnisotropyForItem(-1, &stored));
    EXPECT_EQ(stored, 16);
}

TEST(Mode3D, CustomBoxThenPresetThenOne) {
    EXPECT_EQ(Mode3DFromControls(true, 2), 3);
    EXPECT_EQ(Mode3DFromControls(false, 2), 2);
    EXPECT_EQ(Mode3DFromControls(false, 0), 0);
    EXPECT_EQ(Mode3DFromControls(false, -1), 1);
}

}  // namespace
