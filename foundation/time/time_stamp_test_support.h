// The reference the stamp readers are held to in the tests: a stamp read
// alone, through both steps of time_stamp.h; -1 outside the range.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/time/time_stamp.h"

inline int32_t StampSecondsAlone(std::string_view text) {
    return LocalStandardSeconds(TimeStampFields(text));
}
