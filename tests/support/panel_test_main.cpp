// main() of the in-process test programs: the registry is redirected before the first test.
#include <gtest/gtest.h>

#include "tests/support/scratch_registry.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    BeginScratchRegistry();
    const int result = RUN_ALL_TESTS();
    EndScratchRegistry();
    return result;
}
