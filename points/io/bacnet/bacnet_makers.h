// The point factory's makers of the BACnet points.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

// The makers return a base class pointer, so a caller can hold the digital, analog and multi-state
// kinds alike and needs none of their class headers.
CMiraPoint* MakeBACnetDiLocal();
CMiraPoint* MakeBACnetDioLocal();
CMiraPoint* MakeBACnetAiLocal();
CMiraPoint* MakeBACnetAoLocal();
CMiraPoint* MakeBACnetMiLocal();
CMiraPoint* MakeBACnetMoLocal();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddBACnetDi{.op = "CPntManager::AddBACnetDi",
                                      .type = kTypeBACnetDi,
                                      .checks = kAddChecksTypedId,
                                      .filing = AddFiling::kListThenRegister,
                                      .list = PointList::kBACnet};
// Only op and type differ between these rules, so an output is checked and filed just as an input
// is. A change to the checks or the filing of one kind has to be repeated in the others if they
// are to stay alike.
inline constexpr AddRule kAddBACnetDio{.op = "CPntManager::AddBACnetDio",
                                       .type = kTypeBACnetDio,
                                       .checks = kAddChecksTypedId,
                                       .filing = AddFiling::kListThenRegister,
                                       .list = PointList::kBACnet};
inline constexpr AddRule kAddBACnetAi{.op = "CPntManager::AddBACnetAi",
                                      .type = kTypeBACnetAi,
                                      .checks = kAddChecksTypedId,
                                      .filing = AddFiling::kListThenRegister,
                                      .list = PointList::kBACnet};
// The list is shared by the digital, analog and multi-state kinds, so being in it does not tell
// which kind a point is; the type does.
inline constexpr AddRule kAddBACnetAo{.op = "CPntManager::AddBACnetAo",
                                      .type = kTypeBACnetAo,
                                      .checks = kAddChecksTypedId,
                                      .filing = AddFiling::kListThenRegister,
                                      .list = PointList::kBACnet};
// The type has to be the constant that CPntBACnetMi::GetType returns, 38, or the rule and the
// point would disagree on the kind.
inline constexpr AddRule kAddBACnetMi{.op = "CPntManager::AddBACnetMi",
                                      .type = kTypeBACnetMi,
                                      .checks = kAddChecksTypedId,
                                      .filing = AddFiling::kListThenRegister,
                                      .list = PointList::kBACnet};
// Pairs with CPntBACnetMo::GetType in the same way, with 39.
inline constexpr AddRule kAddBACnetMo{.op = "CPntManager::AddBACnetMo",
                                      .type = kTypeBACnetMo,
                                      .checks = kAddChecksTypedId,
                                      .filing = AddFiling::kListThenRegister,
                                      .list = PointList::kBACnet};
