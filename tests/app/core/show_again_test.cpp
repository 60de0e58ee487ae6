// The second showing of the main window: every state a start's show command can leave but the
// normal one needs it.
#include <gtest/gtest.h>

#include "app/core/show_again.h"

namespace {

TEST(ShowAgain, OnlyAVisibleWindowInItsNormalStateIsLeftAlone) {
    const struct {
        const char* start;
        WindowShowState state;
        bool again;
    } cases[] = {
        {"normal", {false, false, true}, false},
        {"minimised", {true, false, true}, true},
        {"maximised", {false, true, true}, true},
        {"hidden", {false, false, false}, true},
        {"minimised and hidden", {true, false, false}, true},
        {"maximised and hidden", {false, true, false}, true},
        {"iconic and zoomed at once", {true, true, true}, true},
        {"iconic and zoomed, hidden", {true, true, false}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(NeedsShowingAgain(c.state), c.again) << c.start;
}

}  // namespace
