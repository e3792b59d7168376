// The record of a hot-water-supply group by its id, for the history texts
// and the display helpers.
#pragma once

#include <cstdint>

#include "points/core/textblock/holder_records.h"

// True with a copy of the group's property record (its name first, then its
// text and its six integers, group number first); false when no group has
// the id or no hot-water-supply manager exists.
bool GetHwsGroupInfo(int32_t group_id, PHwsPrp_t& record);
