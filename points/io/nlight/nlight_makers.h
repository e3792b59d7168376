// The point factory's makers of the lighting point's forms.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeNLightLocal();
CMiraPoint* MakeNLightProxy();
CMiraPoint* MakeNLightRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddNLight{.op = "CPntManager::AddNLight",
                                    .type = kTypeNLight,
                                    .checks = kAddChecksPlaced,
                                    .filing = AddFiling::kListThenRegister,
                                    .list = PointList::kNLight};
