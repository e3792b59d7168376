// The display record of one item of a point list: what a list screen and
// the point-list sorts show of a point, an area or a hot-water-supply group.
#pragma once

#include <cstdint>

#include "foundation/strings/basic_str.h"
#include "foundation/strings/utl_name.h"

// Units of a point's unit text that the record keeps.
inline constexpr int32_t kListUnitTextUnits = 8;
// The display kind of a hot-water-supply group shown as a list item.
inline constexpr int32_t kHwsGroupDispKind = 35;

struct ListItemInfo_t {
    int32_t disp_kind = 0;              // display kind, 0 when not set
    int32_t common_value = 0;           // second integer of the item's common record
    CUtlName name;                      // empty when not set
    int32_t temp_flag = -1;             // analog points: 1 = the value is a temperature
    int32_t unit_kind = 0;              // analog outputs 28 and 34: unit kind of AoCom_t
    CBasicStr<char16_t> unit_text{32};  // up to 8 units of the point's unit text
    int32_t extra_value = 0;            // a point's extra value of PCom_t
};
