// The point factory's makers of the field-bus module points.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

// The base pointer hides the concrete kind; each maker builds the Local form, which supplies the
// record steps and texts used to load it.
CMiraPoint* MakeWagoDioLocal();
CMiraPoint* MakeWagoDiLocal();
CMiraPoint* MakeWagoAoLocal();
CMiraPoint* MakeWagoAiLocal();
CMiraPoint* MakeWagoPiLocal();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddWagoDio{.op = "CPntManager::AddWagoDio",
                                     .type = kTypeWagoDio,
                                     .checks = kAddChecksTyped,
                                     .filing = AddFiling::kRegisterThenList,
                                     .list = PointList::kWago};
// All five rules name the same list, PointList::kWago, so code walking that list must expect mixed
// kinds and tell them apart by type.
inline constexpr AddRule kAddWagoDi{.op = "CPntManager::AddWagoDi",
                                    .type = kTypeWagoDi,
                                    .checks = kAddChecksTyped,
                                    .filing = AddFiling::kRegisterThenList,
                                    .list = PointList::kWago};
// The type constant must be the one the point's own GetType returns, since the rule's checks
// include the type.
inline constexpr AddRule kAddWagoAo{.op = "CPntManager::AddWagoAo",
                                    .type = kTypeWagoAo,
                                    .checks = kAddChecksTyped,
                                    .filing = AddFiling::kRegisterThenList,
                                    .list = PointList::kWago};
// Filing registers the point first and puts it in the list second, the same order for all five
// kinds.
inline constexpr AddRule kAddWagoAi{.op = "CPntManager::AddWagoAi",
                                    .type = kTypeWagoAi,
                                    .checks = kAddChecksTyped,
                                    .filing = AddFiling::kRegisterThenList,
                                    .list = PointList::kWago};
// The pulse counter is the exception: it names kAddCheckType where the other four kinds name
// kAddChecksTyped.
inline constexpr AddRule kAddWagoPi{.op = "CPntManager::AddWagoPi",
                                    .type = kTypeWagoPi,
                                    .checks = kAddCheckType,
                                    .filing = AddFiling::kRegisterThenList,
                                    .list = PointList::kWago};
