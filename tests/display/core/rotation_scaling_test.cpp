// Rotation and scaling as stored by the driver: the load rule, the commit table and their round trip.
#include <gtest/gtest.h>

#include "display/core/rotation_scaling.h"

namespace {

// Rotation and scaling items are checked against the values stored for them, in both directions.
// In the load cases the size tells landscape from portrait and the configuration tells zero from
// nonzero: 768 x 1024 gives item 3 with 0 but item 1 with 2 or 7. A square size counts as
// landscape.
TEST(Rotation, ItemFromStoredSizeAndConfiguration) {
    const struct {
        uint32_t width, height, config;
        int item;
    } cases[] = {
        {1024, 768, 0, 0}, {768, 1024, 2, 1}, {768, 1024, 0, 3}, {1024, 768, 1, 2},
        {0, 0, 0, 0},      {0, 0, 5, 2},      {800, 800, 0, 0},  {768, 1024, 7, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RotationItemFromStore(DisplaySizeValue(c.width, c.height), c.config), c.item)
            << c.width << "x" << c.height << " config " << c.config;
}

// Items 0 and 2 store the longer side as x, items 1 and 3 the shorter, whichever way round the
// size was stored before. Item 2 with 768 x 1024 thus gives 1024 x 768.
TEST(Rotation, CommitTable) {
    const struct {
        int item;
        uint32_t storedWidth, storedHeight;
        uint32_t config, x, y;
    } cases[] = {
        {0, 1024, 768, 0, 1024, 768}, {1, 1024, 768, 2, 768, 1024}, {2, 1024, 768, 1, 1024, 768},
        {3, 1024, 768, 0, 768, 1024}, {2, 768, 1024, 1, 1024, 768}, {0, 768, 1024, 0, 1024, 768},
        {1, 0, 0, 2, 0, 0},
    };
    for (const auto& c : cases) {
        RotationValues values{};
        ASSERT_TRUE(EncodeRotation(c.item, DisplaySizeValue(c.storedWidth, c.storedHeight), &values));
        EXPECT_EQ(values.rotationConfig, c.config) << c.item;
        EXPECT_EQ(values.rotationX, c.x) << c.item;
        EXPECT_EQ(values.rotationY, c.y) << c.item;
        EXPECT_EQ(values.displaySize, DisplaySizeValue(c.x, c.y)) << c.item;
    }
    RotationValues untouched{1, 2, 3, 4};
    EXPECT_FALSE(EncodeRotation(-1, DisplaySizeValue(1024, 768), &untouched));
    EXPECT_FALSE(EncodeRotation(4, DisplaySizeValue(1024, 768), &untouched));
    // displaySize is the fourth field, so it still holds 4 when a refused item leaves the output
    // alone.
    EXPECT_EQ(untouched.displaySize, 4u);
}

// Items 0 and 3 both store configuration 0 and differ only in the orientation of the size. A
// square size would fail here, since item 3 would load back as 0.
TEST(Rotation, WhatTheCommitWritesLoadsBackAsTheSameItem) {
    for (uint32_t size : {DisplaySizeValue(1024, 768), DisplaySizeValue(768, 1024), DisplaySizeValue(1920, 1080)})
        for (int item = 0; item < kRotationItemCount; ++item) {
            RotationValues values{};
            ASSERT_TRUE(EncodeRotation(item, size, &values));
            EXPECT_EQ(RotationItemFromStore(values.displaySize, values.rotationConfig), item) << item;
        }
}

// Item 3 covers the values other than 2, 1 and 4, so it has no single value to store. That is why
// CompensationForScalingItem also takes the current value, which it returns for item 3 and for -1.
TEST(Scaling, ItemsAndStoredValues) {
    const struct {
        uint32_t compensation;
        int item;
    } cases[] = {{2, 0}, {1, 1}, {4, 2}, {0, 3}, {3, 3}, {0xFFFFFFFFu, 3}};
    for (const auto& c : cases) EXPECT_EQ(ScalingItemFromCompensation(c.compensation), c.item) << c.compensation;
    EXPECT_EQ(CompensationForScalingItem(0, 7), 2u);
    EXPECT_EQ(CompensationForScalingItem(1, 7), 1u);
    EXPECT_EQ(CompensationForScalingItem(2, 7), 4u);
    EXPECT_EQ(CompensationForScalingItem(3, 7), 7u);  // "Fix Scaling" leaves the value as it was
    EXPECT_EQ(CompensationForScalingItem(-1, 3), 3u);
}

}  // namespace
