/*
 * Checks UsableProcessorCount against the machine's processor count and, on Linux, against a
 * narrowed affinity mask, counting from helper threads held to one and then two of the allowed
 * processors.
 */
#include "platform/thread.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

TEST(UsableProcessorCount, AtLeastOneAndNoMoreThanTheMachineHas) {
    const int32_t usable = platform::UsableProcessorCount();
    EXPECT_GE(usable, 1);
    // hardware_concurrency returns 0 when the count is not known; there is then no upper bound to
    // check.
    if (const unsigned cores = std::thread::hardware_concurrency(); cores > 0) {
        EXPECT_LE(usable, static_cast<int32_t>(cores));
    }
}

#if defined(__linux__)
// A thread held to some of the processors counts only those.
TEST(UsableProcessorCount, FollowsTheAffinityMask) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            allowed.push_back(cpu);
        }
    }
    const int32_t whole = platform::UsableProcessorCount();
    for (size_t keep : {size_t{1}, size_t{2}}) {
        if (keep > allowed.size()) {
            continue;
        }
        int32_t counted = 0;
        // sched_setaffinity with 0 changes the calling thread alone, so a helper thread takes the
        // narrow mask and the test's own thread keeps its full one.
        std::thread held([&] {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (size_t k = 0; k < keep; ++k) {
                CPU_SET(allowed[k], &some);
            }
            if (::sched_setaffinity(0, sizeof some, &some) == 0) {
                counted = platform::UsableProcessorCount();
            }
        });
        held.join();
        // A quota below the mask counts first.
        EXPECT_EQ(counted, std::min(static_cast<int32_t>(keep), whole)) << keep;
    }
}
#endif

}  // namespace
