/*
 * Inside the grid both conversions count in whole tenths of a degree Celsius and round with
 * integer formulas; outside it they use float arithmetic with limits. The functions that depend on
 * the user's unit fetch the current preferences on each call and bypass the grid unless the unit
 * is 1. For unit 1 a step goes to Fahrenheit and back, through the adjustment, and over the grid
 * once more.
 */
#include "foundation/time/temp_convert.h"

#include <cmath>

#include "foundation/messages/current_user_prefs.h"
#include "foundation/time/saturate.h"

namespace {

constexpr int32_t kLowestGridFahrenheit = -198;
constexpr int32_t kHighestGridFahrenheit = 262;
constexpr int32_t kHighestGridTenths = 1279;

// a / b rounded toward minus infinity, for the small grid numbers (the
// quotient is exact or at least 1/b away from the next integer).
int64_t FloorQuotient(int64_t a, int64_t b) {
    return static_cast<int64_t>(std::floor(static_cast<double>(a) / static_cast<double>(b)));
}

// The temperature unit of the current (system default) preferences.
int32_t CurrentTempUnit() {
    UserPrefs_t prefs;
    GetCurrentUserPrefs(prefs);
    return prefs.temp_unit;
}

}  // namespace

float FahrenheitToCelsius(int32_t fahrenheit) {
    if (fahrenheit >= kLowestGridFahrenheit && fahrenheit <= kHighestGridFahrenheit) {
        // The 9 below is half the divisor 18, so the floor rounds to nearest below zero too: 0 F
        // gives -3191 / 18, floored to -178, hence -17.8.
        int64_t tenths;
        if (fahrenheit == 60) {
            tenths = 160;
        } else if (fahrenheit == 90) {
            tenths = 320;
        } else {
            // 50 (F - 32) / 9 to the nearest integer; it is never a half.
            tenths = FloorQuotient(100 * (int64_t{fahrenheit} - 32) + 9, 18);
        }
        return static_cast<float>(static_cast<double>(tenths) / 10.0);
    }
    // Subtracting in 64 bits matters at the low end, where INT32_MIN - 32 would overflow.
    float celsius = static_cast<float>(int64_t{fahrenheit} - 32) / 1.8f;
    if (celsius > 512.0f) {
        celsius = 512.0f;
    } else if (celsius < -512.0f) {
        celsius = -512.0f;
    }
    return celsius;
}

int32_t CelsiusToFahrenheit(float celsius) {
    if (celsius >= -127.9f && celsius <= 127.9f) {
        const float moved = celsius > 0.0f ? celsius + 0.05f : celsius - 0.05f;
        int64_t tenths = TruncToInt32(moved * 10.0f);
        if (tenths > kHighestGridTenths) {
            tenths = kHighestGridTenths;
        } else if (tenths < -kHighestGridTenths) {
            tenths = -kHighestGridTenths;
        }
        // The formula would give 61 for both: 160 tenths make 3064 / 50 = 61.28. Its 24, one short
        // of half the divisor, sends halves down: 2.5 C is 1849 / 50, so 36.
        if (tenths == 159 || tenths == 160) {
            return 60;
        }
        // (9 t + 1600) / 50 with exact halves rounded down.
        return static_cast<int32_t>(FloorQuotient(9 * tenths + 1600 + 24, 50));
    }
    const float fahrenheit = celsius * 1.8f + 32.0f;
    return TruncToInt32(fahrenheit > 0.0f ? fahrenheit + 0.5f : fahrenheit - 0.5f);
}

float AdjustCelsiusForFahrenheit(float celsius) {
    if (celsius >= 15.25f && celsius < 16.05f) {
        return 15.6f;
    }
    if (celsius >= 31.95f && celsius < 32.45f) {
        return 32.2f;
    }
    return celsius;
}

float AdjustTemperatureForUserUnit(float celsius) {
    return CurrentTempUnit() == 1 ? AdjustCelsiusForFahrenheit(celsius) : celsius;
}

float AddTemperatureInUserUnit(float value, float step) {
    if (CurrentTempUnit() != 1) {
        return value + step;
    }
    // Starting from the unadjusted 16.0, a step of 0.5 would give 16.5 and skip from 60 F to 62 F.
    const float snapped =
        AdjustCelsiusForFahrenheit(FahrenheitToCelsius(CelsiusToFahrenheit(value)));
    return FahrenheitToCelsius(CelsiusToFahrenheit(snapped + step));
}
