// The point factory's makers of the computed digital point's forms.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakePseudoDiLocal();
CMiraPoint* MakePseudoDiProxy();
CMiraPoint* MakePseudoDiRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddPDi{.op = "CPntManager::AddPDi",
                                 .type = kTypePDi,
                                 .checks = kAddChecksTypedId,
                                 .filing = AddFiling::kListThenRegister,
                                 .list = PointList::kPDi};
