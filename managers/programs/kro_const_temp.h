// The constant temperatures of the controller's programs, made from whole
// degrees.  Each is made on its first use, so no object built before the
// start-up (a program, an action) can read one before it exists.
#pragma once

#include <cstdint>

#include "foundation/time/temp_value.h"

enum class KroConstTemp : int32_t {
    k25,          // the actions' first two temperatures
    k70,          // the actions' upper limits
    kMinus30,     // the actions' lower limits
    kLowMinus30,  // kept with the others; nothing reads the last four
    kHigh70,
    k16,
    k32,
};

const TempValue_t& GetKroConstTemp(KroConstTemp which);
