// The room a text may grow into, among a dialog's other controls.
#include <gtest/gtest.h>

#include <vector>

#include "settings/core/text_room.h"

namespace {

// Exercises the layout arithmetic on plain rectangles and lambdas, with no window involved. One
// test asks RoomRight how far a label may extend among various neighbours; the other asks
// LeastFittingWidth for the smallest width that a predicate accepts.
constexpr int kClientRight = 300;
constexpr int kInset = 3;

TEST(TextRoom, TheNearestLimitOfItsRowWins) {
    // The label spans 10 to 60 across and 20 to 33 down; the last member marks a group box.
    const ControlBox label{10, 20, 60, 33, false};
    // Touching edges do not share a row: a neighbour ending at 20 or starting at 33 is ignored. A
    // group box around the label limits it at 180 - 3 = 177, but one to its right limits it at its
    // left edge, 100.
    const struct {
        const char* name;
        std::vector<ControlBox> others;
        int right;
    } cases[] = {
        {"nothing beside it: the client area", {}, kClientRight},
        {"a control to the right on its row", {{92, 18, 170, 35, false}}, 92},
        {"the nearer of two", {{150, 20, 200, 33, false}, {120, 25, 140, 40, false}}, 120},
        {"a row that only touches from above is not its row", {{92, 0, 170, 20, false}}, kClientRight},
        {"a row that only touches from below is not its row", {{92, 33, 170, 50, false}}, kClientRight},
        {"a control below it on the left does not count", {{5, 40, 100, 50, false}}, kClientRight},
        {"a control starting at its left edge is no limit", {{10, 20, 200, 33, false}}, kClientRight},
        {"its group box: the inner edge", {{3, 2, 180, 200, true}}, 180 - kInset},
        {"a group box to its right: its left edge", {{100, 0, 200, 100, true}}, 100},
        {"a group box left of it is no limit", {{0, 0, 9, 100, true}}, kClientRight},
        {"an overlapping neighbour leaves no room past the template", {{40, 20, 90, 33, false}}, 40},
    };
    for (const auto& test : cases) {
        // The label goes first because RoomRight is told by index, here 0, which box is asking.
        std::vector<ControlBox> boxes{label};
        boxes.insert(boxes.end(), test.others.begin(), test.others.end());
        EXPECT_EQ(RoomRight(boxes.data(), boxes.size(), 0, kClientRight, kInset), test.right) << test.name;
    }
}

TEST(TextRoom, LeastFittingWidthFindsTheEdgeOrNone) {
    for (int need : {1, 37, 64, 99, 100}) {
        int calls = 0;
        EXPECT_EQ(LeastFittingWidth(1, 100, [&](int width) { ++calls; return width >= need; }), need) << need;
        // Halving 100 widths takes about seven probes, as 2^7 = 128; nine leaves a little slack,
        // while a linear scan would fail.
        EXPECT_LE(calls, 9) << "a halving search";
    }
    EXPECT_EQ(LeastFittingWidth(1, 100, [](int width) { return width >= 101; }), -1);
    EXPECT_EQ(LeastFittingWidth(50, 40, [](int) { return true; }), -1) << "no room at all";
}

}  // namespace
