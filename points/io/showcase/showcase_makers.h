// The point factory's maker of the showcase point.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeShowcaseLocal();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddShowcase{.op = "CPntManager::AddShowcase",
                                      .type = kTypeShowcase,
                                      .checks = kAddChecksPlaced | kAddCheckMiraNo | kAddCheckSlot,
                                      .filing = AddFiling::kShowcase};
