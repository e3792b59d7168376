// The point factory's makers of the computed analog point's forms.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakePseudoAiLocal();
CMiraPoint* MakePseudoAiProxy();
CMiraPoint* MakePseudoAiRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddPAi{.op = "CPntManager::AddPAi",
                                 .type = kTypePAi,
                                 .checks = kAddChecksTypedId,
                                 .filing = AddFiling::kListThenRegister,
                                 .list = PointList::kPAi};
