// The point factory's makers of the network adaptor's pulse input.
#pragma once

class CMiraPoint;

CMiraPoint* MakeXrPiLocal();
CMiraPoint* MakeXrPiProxy();
CMiraPoint* MakeXrPiRemote();
