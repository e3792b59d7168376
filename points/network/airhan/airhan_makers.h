// The point factory's makers of the air-handling unit's forms.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeXrAirhanLocal();
CMiraPoint* MakeXrAirhanProxy();
CMiraPoint* MakeXrAirhanRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddXrAirhan =
    NetworkUnitRule("CPntManager::AddXrAirhan", kInnerAirhan, kInnerAirhan);
