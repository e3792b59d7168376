// The point factory's makers of the sequencer points.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

// All four makers share one signature, no argument and a CMiraPoint pointer back, so a caller can
// treat them alike whatever the kind.
CMiraPoint* MakeSeqAiLocal();
CMiraPoint* MakeSeqAoLocal();
CMiraPoint* MakeSeqDiLocal();
CMiraPoint* MakeSeqDioLocal();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddSeqAi{.op = "CPntManager::AddSeqAi",
                                   .type = kTypeSeqAi,
                                   .checks = kAddChecksTyped,
                                   .filing = AddFiling::kRegisterThenList,
                                   .list = PointList::kSeq};
// Differs from the analog input's rule in op and type alone. Designated initializers must follow
// the order in which AddRule declares its fields.
inline constexpr AddRule kAddSeqAo{.op = "CPntManager::AddSeqAo",
                                   .type = kTypeSeqAo,
                                   .checks = kAddChecksTyped,
                                   .filing = AddFiling::kRegisterThenList,
                                   .list = PointList::kSeq};
// The digital kinds go to the same PointList::kSeq as the analog ones, so code that walks that
// list meets mixed kinds and must tell them apart by type.
inline constexpr AddRule kAddSeqDi{.op = "CPntManager::AddSeqDi",
                                   .type = kTypeSeqDi,
                                   .checks = kAddChecksTyped,
                                   .filing = AddFiling::kRegisterThenList,
                                   .list = PointList::kSeq};
inline constexpr AddRule kAddSeqDio{.op = "CPntManager::AddSeqDio",
                                    .type = kTypeSeqDio,
                                    .checks = kAddChecksTyped,
                                    .filing = AddFiling::kRegisterThenList,
                                    .list = PointList::kSeq};
