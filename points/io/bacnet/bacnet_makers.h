// The point factory's makers of the BACnet points.
#pragma once

class CMiraPoint;

CMiraPoint* MakeBACnetDiLocal();
CMiraPoint* MakeBACnetDioLocal();
CMiraPoint* MakeBACnetAiLocal();
CMiraPoint* MakeBACnetAoLocal();
CMiraPoint* MakeBACnetMiLocal();
CMiraPoint* MakeBACnetMoLocal();
