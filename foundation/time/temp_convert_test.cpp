/*
 * The tests check each conversion against fixed cases and then sweep the whole grid, where a
 * formula slip at a single degree would show. The float results are compared exactly, because
 * callers rely on values landing on the same grid point each time. The user-unit tests install a
 * preferences source that is shared by the whole process, so each of them puts nullptr back before
 * it ends.
 */
#include "foundation/time/temp_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/messages/current_user_prefs.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(FahrenheitToCelsiusTest, GridAndBeyond) {
    struct Case {
        int32_t fahrenheit;
        float celsius;
    };
    // The pairs 262/263 and -198/-199 straddle the grid's ends: 263 F gives the unrounded
    // quotient, while 262 F gives a whole tenth.
    const Case cases[] = {
        {-198, -127.8f},      {32, 0.0f},
        {68, 20.0f},          {212, 100.0f},
        {262, 127.8f},        {60, 16.0f},
        {90, 32.0f},          {59, 15.0f},
        {61, 16.1f},          {91, 32.8f},
        {0, -17.8f},          {-40, -40.0f},
        {263, 231.0f / 1.8f}, {-199, -231.0f / 1.8f},
        {1000, 512.0f},       {-1000, -512.0f},
        {INT32_MAX, 512.0f},  {INT32_MIN, -512.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FahrenheitToCelsius(c.fahrenheit), c.celsius) << c.fahrenheit;
    }
    for (int32_t f = -198; f <= 262; ++f) {
        if (f == 60 || f == 90) {
            continue;
        }
        // Rounding direction cannot matter here: a half would need 100 (f - 32) to equal an odd
        // multiple of 9, and an even number cannot.
        const float expected = static_cast<float>(std::round((f - 32) * 50.0 / 9.0) / 10.0);
        ASSERT_EQ(FahrenheitToCelsius(f), expected) << f;
    }
}

TEST(CelsiusToFahrenheitTest, GridAndBeyond) {
    struct Case {
        float celsius;
        int32_t fahrenheit;
    };
    // 2.5, -17.5 and -32.5 are exact halves (36.5, 0.5 and -26.5 F) and must go down. 23.96 first
    // becomes 24.0, which is 75.2 F.
    const Case cases[] = {
        {-127.9f, -198},    {0.0f, 32},    {-0.04f, 32},    {15.2f, 59},   {15.3f, 60},
        {15.9f, 60},        {16.0f, 60},   {16.1f, 61},     {127.9f, 262}, {-17.5f, 0},
        {2.5f, 36},         {-32.5f, -27}, {32.2f, 90},     {32.0f, 90},   {15.6f, 60},
        {23.96f, 75},       {200.0f, 392}, {-200.0f, -328}, {128.0f, 262}, {1e30f, INT32_MAX},
        {-kInf, INT32_MIN}, {kNaN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CelsiusToFahrenheit(c.celsius), c.fahrenheit) << c.celsius;
    }
}

TEST(CelsiusToFahrenheitTest, WholeFahrenheitDegreesSurviveTheRoundTrip) {
    for (int32_t f = -198; f <= 262; ++f) {
        // A Fahrenheit degree spans about 5.6 tenths, so rounding to a tenth cannot reach a
        // neighbouring degree. 60 F travels as 16.0, then 15.6, and returns as 60.
        const float celsius = AdjustCelsiusForFahrenheit(FahrenheitToCelsius(f));
        ASSERT_EQ(CelsiusToFahrenheit(celsius), f) << f;
    }
}

TEST(AdjustCelsiusTest, OnlyTheTwoBandsMove) {
    struct Case {
        float in, out;
    };
    // Each band includes its lower bound and excludes its upper one, so 16.05 and 32.45 come back
    // unchanged.
    const Case cases[] = {{15.24f, 15.24f}, {15.25f, 15.6f},  {16.0f, 15.6f},
                          {16.05f, 16.05f}, {31.94f, 31.94f}, {31.95f, 32.2f},
                          {32.0f, 32.2f},   {32.45f, 32.45f}, {-16.0f, -16.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(AdjustCelsiusForFahrenheit(c.in), c.out) << c.in;
    }
    EXPECT_TRUE(std::isnan(AdjustCelsiusForFahrenheit(kNaN)));
}

bool FahrenheitUser(UserPrefs_t& prefs) {
    prefs = kDefaultUserPrefs;
    prefs.temp_unit = 1;
    return true;
}

// Unit 2 shows that the code tests for 1 alone and treats another unit like Celsius.
bool OtherUnitUser(UserPrefs_t& prefs) {
    prefs = kDefaultUserPrefs;
    prefs.temp_unit = 2;
    return true;
}

TEST(UserUnitTest, CelsiusUserAddsPlainly) {
    for (CurrentUserPrefsSource source : {CurrentUserPrefsSource{nullptr}, &OtherUnitUser}) {
        SetCurrentUserPrefsSource(source);
        EXPECT_EQ(AdjustTemperatureForUserUnit(16.0f), 16.0f);
        EXPECT_EQ(AddTemperatureInUserUnit(20.0f, 0.5f), 20.5f);
        // The sum keeps its hundredths, which shows that no rounding to tenths takes place for
        // this user.
        EXPECT_EQ(AddTemperatureInUserUnit(20.04f, 0.5f), 20.54f);
    }
    SetCurrentUserPrefsSource(nullptr);
}

TEST(UserUnitTest, FahrenheitUserStepsOnWholeDegrees) {
    SetCurrentUserPrefsSource(&FahrenheitUser);
    EXPECT_EQ(AdjustTemperatureForUserUnit(16.0f), 15.6f);
    EXPECT_EQ(AdjustTemperatureForUserUnit(20.0f), 20.0f);
    // 20.0 C is 68 F; one Fahrenheit step in Celsius lands on 69 F.
    EXPECT_EQ(AddTemperatureInUserUnit(20.0f, 1.0f / 1.8f), FahrenheitToCelsius(69));
    // 16.0 C (60 F) is first taken as 15.6 C, so +0.5 C reaches 61 F.
    EXPECT_EQ(AddTemperatureInUserUnit(16.0f, 0.5f), FahrenheitToCelsius(61));
    EXPECT_EQ(AddTemperatureInUserUnit(20.0f, 0.0f), 20.0f);
    // The checks above are EXPECT, not ASSERT, so a failure still reaches this reset.
    SetCurrentUserPrefsSource(nullptr);
}

}  // namespace
