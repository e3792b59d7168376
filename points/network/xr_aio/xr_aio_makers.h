// The point factory's makers of the network adaptor's analog points.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeXrAiLocal();
CMiraPoint* MakeXrAiProxy();
CMiraPoint* MakeXrAiRemote();
CMiraPoint* MakeXrAoLocal();
CMiraPoint* MakeXrAoProxy();
CMiraPoint* MakeXrAoRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddXrAi = NetworkPointRule("CPntManager::AddXrAi", kTypeXrAi);
inline constexpr AddRule kAddXrAo = NetworkPointRule("CPntManager::AddXrAo", kTypeXrAo);
