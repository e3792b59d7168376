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
inline constexpr AddRule kAddXrAi{.op = "CPntManager::AddXrAi",
                                  .type = kTypeXrAi,
                                  .checks = kAddChecksPlaced,
                                  .filing = AddFiling::kNetwork};
inline constexpr AddRule kAddXrAo{.op = "CPntManager::AddXrAo",
                                  .type = kTypeXrAo,
                                  .checks = kAddChecksPlaced,
                                  .filing = AddFiling::kNetwork};
