// The point factory's makers of the network adaptor's digital points.
#pragma once

class CMiraPoint;

CMiraPoint* MakeXrDiLocal();
CMiraPoint* MakeXrDiProxy();
CMiraPoint* MakeXrDiRemote();
CMiraPoint* MakeXrDioLocal();
CMiraPoint* MakeXrDioProxy();
CMiraPoint* MakeXrDioRemote();
