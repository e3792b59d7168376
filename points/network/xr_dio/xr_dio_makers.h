// The point factory's makers of the network adaptor's digital points.
#pragma once

#include "points/core/add_rule.h"
#include "points/core/mira_point.h"

class CMiraPoint;

CMiraPoint* MakeXrDiLocal();
CMiraPoint* MakeXrDiProxy();
CMiraPoint* MakeXrDiRemote();
CMiraPoint* MakeXrDioLocal();
CMiraPoint* MakeXrDioProxy();
CMiraPoint* MakeXrDioRemote();

// The add rules of the kinds (CPntManager::AddPoint).
inline constexpr AddRule kAddXrDi{.op = "CPntManager::AddXrDi",
                                  .type = kTypeXrDi,
                                  .checks = kAddChecksPlaced,
                                  .filing = AddFiling::kNetwork};
inline constexpr AddRule kAddXrDio{.op = "CPntManager::AddXrDio",
                                   .type = kTypeXrDio,
                                   .checks = kAddChecksPlaced,
                                   .filing = AddFiling::kNetwork};
