// The common record of every point (PCom_t) and the records that every point
// keeps beside it: limits and watch settings (Lim_t, Wat_t), the four daily
// entries (DailyData_t) and the trend ring (TrendRing_t).  They are the
// records that the point's block of ManagerData.mpd carries, so they are
// defined once with the text-block sections that read them; this header is
// the point base's way to them.
#pragma once

#include <cstdint>

#include "points/core/textblock/point_records.h"
#include "points/core/textblock/series_records.h"

// Number of UTF-16 units of the point name.
inline constexpr int32_t kPointNameUnits = 32;

// The copied form of the common record is 444 bytes.
static_assert(sizeof(PCom_t) == 444);
