// The point factory's makers of the controller digital points' forms.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

// The result is typed as the base class, so a caller can create a form without including its
// class.
CMiraPoint* MakeCoreDiLocal();
CMiraPoint* MakeCoreDiProxy();
CMiraPoint* MakeCoreDiRemote();
CMiraPoint* MakeCoreDoLocal();
CMiraPoint* MakeCoreDoProxy();
CMiraPoint* MakeCoreDoRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddCoreDo{.op = "CPntManager::AddCoreDo",
                                    .type = kTypeCoreDo,
                                    .checks = kAddChecksPlaced,
                                    .filing = AddFiling::kRegisterThenList,
                                    .list = PointList::kCoreDi};
// The op text ends the manager's refusal line: a second input with a used identifier prints "Dup
// ID CPntManager::AddCoreDi". GetType is the same for all three forms, and so is this line.
inline constexpr AddRule kAddCoreDi{.op = "CPntManager::AddCoreDi",
                                    .type = kTypeCoreDi,
                                    .checks = kAddChecksPlaced,
                                    .filing = AddFiling::kRegisterThenList,
                                    .list = PointList::kCoreDi};
