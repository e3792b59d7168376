// The main of every test program: death tests start the program again for
// their one test (safe beside the threads the tests run, and quiet about
// them), every line a program prints reaches its log at once (so a program
// that dies still shows how far it came), and every scratch folder of the
// run goes when the tests have run.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/scratch_dir.h"

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // Before the flags are read, so the command line can still choose.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleTest(&argc, argv);
    const ScratchRootScope scratch_root;
    return RUN_ALL_TESTS();
}
