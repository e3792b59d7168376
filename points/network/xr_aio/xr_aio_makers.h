// The point factory's makers of the network adaptor's analog points.
#pragma once

class CMiraPoint;

CMiraPoint* MakeXrAiLocal();
CMiraPoint* MakeXrAiProxy();
CMiraPoint* MakeXrAiRemote();
CMiraPoint* MakeXrAoLocal();
CMiraPoint* MakeXrAoProxy();
CMiraPoint* MakeXrAoRemote();
