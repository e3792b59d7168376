// The main of every test program: death tests start the program again for
// their one test (safe beside the threads the tests run, and quiet about
// them), and every scratch folder of the run goes when the tests have run.
#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

int main(int argc, char** argv) {
    // Before the flags are read, so the command line can still choose.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleTest(&argc, argv);
    const ScratchRootScope scratch_root;
    return RUN_ALL_TESTS();
}
