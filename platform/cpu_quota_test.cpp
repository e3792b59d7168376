#include "platform/cpu_quota.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(CpuQuota, ProcessorsOfTheQuotaText) {
    struct Case {
        std::string_view text;
        int32_t processors;
    };
    const Case cases[] = {
        {"max 100000\n", 0},  // no quota
        {"max\n", 0},
        {"100000 100000\n", 1},
        {"150000 100000\n", 2},  // a part of a processor counts whole
        {"50000 100000\n", 1},
        {"500000 100000", 5},  // no line end
        {"1 1000000\n", 1},
        {"999999999999999999 1\n", 2147483647},  // saturated
        {"0 100000\n", 0},
        {"100000 0\n", 0},
        {"", 0},
        {"100000\n", 0},
        {"-100000 100000\n", 0},
        {"100000  100000\n", 0},
        {"100000 100000 7\n", 0},
        {"1000000000000000000 1\n", 0},  // more digits than a quota has
        {"abc 100000\n", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::CpuQuotaProcessors(c.text), c.processors) << c.text;
    }
}

}  // namespace
