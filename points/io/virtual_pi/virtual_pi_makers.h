// The point factory's makers of the virtual pulse point's forms.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeVirtualPiLocal();
CMiraPoint* MakeVirtualPiProxy();
CMiraPoint* MakeVirtualPiRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddVirtualPi{.op = "CPntManager::AddVirtualPi",
                                       .type = kTypeVirtualPi,
                                       .checks = kAddChecksPlaced | kAddCheckVistraPulse,
                                       .filing = AddFiling::kRegisterThenList,
                                       .list = PointList::kVirtualPi};
