// The point factory's makers of the outdoor unit and defrost points.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeXrOuterLocal();
CMiraPoint* MakeXrOuterProxy();
CMiraPoint* MakeXrOuterRemote();
CMiraPoint* MakeXrDefrostLocal();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddXrDefrost =
    NetworkPointRule("CPntManager::AddXrDefrost", kTypeXrDefrost);
inline constexpr AddRule kAddXrOuter{
    .op = "CPntManager::AddXrOuter",
    .type = kTypeXrOuter,
    .checks = kAddChecksTypedId | kAddCheckPhysical32 | kAddCheckVistraOuter,
    .filing = AddFiling::kListThenRegister,
    .list = PointList::kXrOuter};
