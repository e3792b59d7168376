/*
 * Checks rounding, limiting and Fahrenheit conversion of temperature differences with listed
 * inputs and results. The rows concentrate on ties, both signs, the ends of the limits and the
 * places where table and product disagree. Infinite, huge and not-a-number inputs fix what the
 * integer conversion must give: the end of the range, or 0.
 */
#include "foundation/format/temp_diff.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(TempDiffTest, RoundTempHalfAwayFromZero) {
    struct Case {
        float value;
        int32_t rounded;
    };
    const Case cases[] = {{0.5f, 1},       {-0.5f, -1},        {2.5f, 3},          {-2.5f, -3},
                          {0.4f, 0},       {0.0f, 0},          {-0.4f, 0},         {127.9f, 128},
                          {-127.9f, -128}, {1e30f, INT32_MAX}, {-kInf, INT32_MIN}, {kNaN, 0}};
    for (const Case& c : cases) {
        // RoundTemp does not read the mode, so 3 is just a filler here.
        EXPECT_EQ(RoundTemp({c.value, 3}), c.rounded) << c.value;
    }
}

TEST(TempDiffTest, ClampTempLowHasNoUpperLimit) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {-200.0f, -127.9f}, {-127.9f, -127.9f}, {0.0f, 0.0f}, {300.0f, 300.0f}, {-kInf, -127.9f}};
    for (const Case& c : cases) {
        TempConvValue_t v{c.in, 3};
        ClampTempLow(v);
        EXPECT_EQ(v.value, c.out) << c.in;
        EXPECT_EQ(v.mode, 3);
    }
}

TEST(TempDiffTest, LimitTempDiffHoldsBothEnds) {
    struct Case {
        float in, out;
    };
    // Exact float comparison works because limiting stores the constant itself and leaves values
    // within the limits untouched.
    const Case cases[] = {{300.0f, 127.9f}, {127.9f, 127.9f}, {-200.0f, -127.9f}, {5.5f, 5.5f}};
    for (const Case& c : cases) {
        TempConvValue_t v{c.in, 3};
        LimitTempDiff(v);
        EXPECT_EQ(v.value, c.out) << c.in;
    }
}

TEST(TempDiffTest, StepTableAndRoundedProduct) {
    struct Case {
        float celsius;
        int32_t fahrenheit;
    };
    // Outside the table, 0.3 gives 0.54 + 0.5 = 1.04, cut to 1, while 0.2 gives 0.86, cut to 0.
    // Minus infinity ends at -INT32_MAX, not INT32_MIN, because the magnitude is converted first
    // and then negated.
    const Case cases[] = {
        // The table, its two departures from the product (6.0 and 7.0)
        // and its negative mirror.
        {0.0f, 0},
        {0.6f, 1},
        {1.0f, 2},
        {1.1f, 2},
        {1.7f, 3},
        {2.0f, 4},
        {2.2f, 4},
        {2.8f, 5},
        {3.0f, 5},
        {3.3f, 6},
        {3.9f, 7},
        {4.0f, 7},
        {4.4f, 8},
        {5.0f, 9},
        {5.6f, 10},
        {6.0f, 10},
        {6.1f, 11},
        {6.7f, 12},
        {7.0f, 12},
        {7.2f, 13},
        {7.8f, 14},
        {8.0f, 14},
        {-3.3f, -6},
        {-6.0f, -10},
        // Outside the table: a x 1.8 + 0.5 truncated.
        {9.0f, 16},
        {0.3f, 1},
        {0.2f, 0},
        {-9.0f, -16},
        {100.0f, 180},
        {-0.04f, 0},
        {kNaN, 0},
        {1e30f, INT32_MAX},
        {-kInf, -INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TempDiffCToF(c.celsius), c.fahrenheit) << c.celsius;
    }
}

TEST(TempDiffTest, TempCToFByRoundingMode) {
    struct Case {
        float celsius;
        int32_t mode;
        int32_t fahrenheit;
    };
    // The same input separates the modes: 2.0 is 3.6 in Fahrenheit steps, so mode 0 gives 4, mode
    // 1 cuts 3.601 to 3 and mode 2 cuts 4.59 to 4. For 1.0, mode 1 gives 1 and mode 2 gives 2.
    // Mode -7 takes the table just as 3 does, hence 10 for 6.0 where mode 0 gives 11.
    const Case cases[] = {
        {2.0f, 3, 4},    {-1.0f, 3, -2}, {6.0f, 3, 10}, {6.0f, -7, 10},        {2.0f, 0, 4},
        {-2.0f, 0, -4},  {6.0f, 0, 11},  {2.0f, 1, 3},  {1.0f, 1, 1},          {-1.0f, 1, -1},
        {0.9999f, 1, 1}, {2.0f, 2, 4},   {1.0f, 2, 2},  {-1.0f, 2, -2},        {0.0f, 2, 0},
        {kNaN, 0, 0},    {kNaN, 1, 0},   {kNaN, 2, 0},  {1e30f, 1, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TempCToF({c.celsius, c.mode}), c.fahrenheit) << c.celsius << " mode " << c.mode;
    }
}

}  // namespace
