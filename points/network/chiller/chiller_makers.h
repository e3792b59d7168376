// The point factory's makers of the chiller's forms.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeXrChillerLocal();
CMiraPoint* MakeXrChillerProxy();
CMiraPoint* MakeXrChillerRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddXrChiller =
    NetworkUnitRule("CPntManager::AddXrChiller", kInnerChiller, kInnerChiller);
