// The point factory's makers of the network adaptor's pulse input.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeXrPiLocal();
CMiraPoint* MakeXrPiProxy();
CMiraPoint* MakeXrPiRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddXrPi = NetworkPointRule("CPntManager::AddXrPi", kTypeXrPi);
