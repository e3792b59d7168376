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
inline constexpr AddRule kAddXrDi = NetworkPointRule("CPntManager::AddXrDi", kTypeXrDi);
inline constexpr AddRule kAddXrDio = NetworkPointRule("CPntManager::AddXrDio", kTypeXrDio);
