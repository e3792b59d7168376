// The point factory's makers of the controller analog points' forms.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

// The maker has to match the record's tag, because each form reads its own: "Ai" or "Ao" for
// Local, "-P" added for Proxy and "-R" for Remote.
CMiraPoint* MakeCoreAiLocal();
CMiraPoint* MakeCoreAoLocal();
CMiraPoint* MakeCoreAiProxy();
CMiraPoint* MakeCoreAoProxy();
CMiraPoint* MakeCoreAiRemote();
CMiraPoint* MakeCoreAoRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddCoreAi{.op = "CPntManager::AddCoreAi",
                                    .type = kTypeCoreAi,
                                    .checks = kAddChecksPlaced,
                                    .filing = AddFiling::kListThenRegister,
                                    .list = PointList::kCoreAi};
// Outputs are filed in the same list as the inputs, so code that walks PointList::kCoreAi has to
// tell the two apart by type.
inline constexpr AddRule kAddCoreAo{.op = "CPntManager::AddCoreAo",
                                    .type = kTypeCoreAo,
                                    .checks = kAddChecksPlaced,
                                    .filing = AddFiling::kListThenRegister,
                                    .list = PointList::kCoreAi};
