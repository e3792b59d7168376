// The point factory's maker of the RS485 device point.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeRS485();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddRS485{.op = "CPntManager::AddRS485",
                                   .type = kTypeRS485,
                                   .checks = kAddChecksTypedId | kAddCheckIfAddr,
                                   .filing = AddFiling::kListThenRegister,
                                   .list = PointList::kRS485};
