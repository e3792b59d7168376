// The point factory's maker of the desiccant ventilator.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeXrArvenaLocal();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddXrArvena =
    NetworkUnitRule("CPntManager::AddXrArvena", kInnerArvena, kInnerArvena);
