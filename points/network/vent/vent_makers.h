// The point factory's makers of the ventilator's forms.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeXrVentLocal();
CMiraPoint* MakeXrVentProxy();
CMiraPoint* MakeXrVentRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddXrVent{.op = "CPntManager::AddXrVent",
                                    .type = kTypeXrUnit,
                                    .inner_lo = kInnerVentFanStep,
                                    .inner_hi = kInnerVent,
                                    .checks = kAddChecksUnit,
                                    .filing = AddFiling::kNetwork};
