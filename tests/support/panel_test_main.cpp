// main() of the in-process test programs: the registry is redirected before the first test, and the
// file-version entry points are resolved as the panel's start-up resolves them.
#include <gtest/gtest.h>

#include "sysinfo/version_entry_points.h"
#include "tests/support/scratch_registry.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    BeginScratchRegistry();
    ResolveVersionEntryPoints();
    const int result = RUN_ALL_TESTS();
    EndScratchRegistry();
    return result;
}
