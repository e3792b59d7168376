// The registration of an analog input with the controller's analog-input
// task: {0, point identifier, the first two "AiWat" integers}, 16 bytes.
// Made while the point registers, so it is skipped when the task is absent
// and the point still loads.
#pragma once

#include <cstdint>

#include "points/core/textblock/point_records.h"

class CMiraPoint;

inline constexpr int32_t kAnalogInAddSize = 16;

// True when posted.
bool ReqAnalogInAdd(CMiraPoint& point, const AiWat_t& watch);
