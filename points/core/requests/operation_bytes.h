// The byte form of the indoor-type units' 56-byte operation record, as the
// operation requests and the proxy operation message carry it.
#pragma once

#include <cstdint>

#include "points/core/requests/unit_operation.h"

inline constexpr int32_t kXrInnerOperationSize = 56;

// 0: on/off; 4: mode; 8: set point (float); 12: set-point step; 16, 20: the
// cooling and heating limit-on flags; 24..31: the cooling upper and lower
// and the heating upper and lower limits (two bytes each); 32..55: the item
// bytes in record order.
void PutXrInnerOperation(uint8_t* at, const XrInnerOperation_t& operation);
