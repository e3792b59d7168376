// The point factory's makers of the ventilator's forms.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeXrVentLocal();
CMiraPoint* MakeXrVentProxy();
CMiraPoint* MakeXrVentRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddXrVent =
    NetworkUnitRule("CPntManager::AddXrVent", kInnerVentFanStep, kInnerVent);
