// The point factory's makers of the indoor unit's forms, and the hand-over
// of the optimised-start records read at start.
#pragma once

#include <cstdint>

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeXrInnerLocal();
CMiraPoint* MakeXrInnerProxy();
CMiraPoint* MakeXrInnerRemote();

// Hands a record of /FLASH/OptStartup.dat to an indoor-type point; any
// other point ignores it.
void TakeXrInnerOptStartRecord(CMiraPoint* point, const uint8_t (&record)[60]);

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddXrInner =
    NetworkUnitRule("CPntManager::AddXrInner", kInnerIndoor, kInnerIndoor,
                    kAddCheckVistraUnit | kAddCheckIfAddrUnit);
