// Celsius/Fahrenheit conversions of absolute temperatures.  Both directions
// follow fixed grids (a tenth of a degree Celsius, a whole degree Fahrenheit)
// so that a temperature shown in Fahrenheit stays on whole degrees when it is
// converted back and forth.
#pragma once

#include <cstdint>

// F in -198 .. 262: the Celsius value of the grid, (F - 32) / 1.8 to the
// nearest tenth except 60 F -> 16.0 and 90 F -> 32.0.  Outside: (F - 32) /
// 1.8 unrounded, held within -512 .. 512.
float FahrenheitToCelsius(int32_t fahrenheit);

// C in -127.9 .. 127.9: the whole Fahrenheit value of C's tenth, 1.8 C + 32
// to the nearest integer with exact halves down, except 15.9 and 16.0 -> 60.
// Outside: 1.8 C + 32 rounded half away from zero, held within the 32-bit
// range (a value that is not a number gives 0).
int32_t CelsiusToFahrenheit(float celsius);

// 15.25 <= C < 16.05 gives 15.6 and 31.95 <= C < 32.45 gives 32.2, so the two
// exceptions of the Fahrenheit grid convert back to 60 F and 90 F.
float AdjustCelsiusForFahrenheit(float celsius);

// AdjustCelsiusForFahrenheit when the current preferences show Fahrenheit
// (temperature unit 1); otherwise the value itself.
float AdjustTemperatureForUserUnit(float celsius);

// value + step; in Fahrenheit (unit 1) the value is first put on the
// Fahrenheit grid and the sum is put on it again, so steps are whole degrees.
float AddTemperatureInUserUnit(float value, float step);
