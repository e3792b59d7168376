// Temperature differences (set-point offsets, recovery and setback
// differentials, hystereses) turned into the whole numbers that the texts
// print: rounded to a whole Celsius degree or converted to whole Fahrenheit
// degrees.  A difference is multiplied by 1.8 and never shifted by 32.
#pragma once

#include <cstdint>

struct TempConvValue_t {
    float value;   // degrees Celsius, a difference
    int32_t mode;  // rounding of TempCToF: 0, 1, 2, or any other (the step table)
};

// The value rounded half away from zero (2.5 -> 3, -2.5 -> -3).
int32_t RoundTemp(const TempConvValue_t& value);

// A value below -127.9 becomes -127.9; there is no upper limit here.
void ClampTempLow(TempConvValue_t& value);

// The limits of a printed difference: above 127.9 becomes 127.9, anything
// else goes through ClampTempLow.
void LimitTempDiff(TempConvValue_t& value);

// Whole Fahrenheit degrees of the difference by the rounding mode: 0 half
// away from zero, 1 toward zero after adding 0.001, 2 away from zero after
// adding 0.99, any other TempDiffCToF of the Celsius value.
int32_t TempCToF(const TempConvValue_t& value);

// Whole Fahrenheit degrees of a Celsius difference: the step table of the
// common set-point steps, the rounded product elsewhere.
int32_t TempDiffCToF(float celsius);
