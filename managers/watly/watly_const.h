// Records shared by the energy-management code: the timed entry of an
// operation-rule pattern and its default.
#pragma once

#include <cstdint>

#include "foundation/time/temp_value.h"
#include "foundation/time/utl_period.h"

class CWatlyConst {
public:
    // One timed entry of an operation-rule pattern.
    struct OperationRuleInfo_t {
        CUtlPeriod period;
        TempValue_t first_temp;
        TempValue_t second_temp;
        uint8_t value1 = 0;
        uint8_t value2 = 0;
        uint8_t value3 = 0;
    };

    // The entry new rules start from: 00:00 to 24:00, both temperatures
    // 24.0, the three bytes 0.  It is never changed; users copy it.
    static const OperationRuleInfo_t& GetDefaultOperationRule();
};
