/*
 * Rounds by moving the scaled value half a unit away from zero, then truncating.
 */
#include "points/core/gui_lib/round_hundredths.h"

#include "foundation/time/saturate.h"

float RoundToHundredths(float x) {
    const double scaled = static_cast<double>(x) * 100.0;
    const double rounded = x >= 0 ? scaled + 0.5 : scaled - 0.5;
    return static_cast<float>(static_cast<double>(TruncToInt64(rounded)) / 100.0);
}
