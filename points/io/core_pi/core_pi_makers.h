// The point factory's makers of the controller pulse input's forms.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeCorePiLocal();
CMiraPoint* MakeCorePiProxy();
CMiraPoint* MakeCorePiRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddCorePi{.op = "CPntManager::AddCorePi",
                                    .type = kTypeCorePi,
                                    .checks = kAddChecksPlaced,
                                    .filing = AddFiling::kRegisterThenList,
                                    .list = PointList::kCoreDi};
