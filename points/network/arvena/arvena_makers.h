// The point factory's maker of the desiccant ventilator.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeXrArvenaLocal();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddXrArvena{.op = "CPntManager::AddXrArvena",
                                      .type = kTypeXrUnit,
                                      .inner_lo = kInnerArvena,
                                      .inner_hi = kInnerArvena,
                                      .checks = kAddChecksUnit,
                                      .filing = AddFiling::kNetwork};
