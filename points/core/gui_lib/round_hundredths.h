// Rounding of a measured value to two decimals, half away from zero.
#pragma once

// x * 100 rounded half away from zero in double precision (truncated toward
// zero, held within the 64-bit range, not a number giving 0), divided by
// 100: 0.125 gives 0.13, -0.125 gives -0.13, -0.004 gives 0.0.
float RoundToHundredths(float x);
