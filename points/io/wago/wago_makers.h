// The point factory's makers of the field-bus module points.
#pragma once

class CMiraPoint;

CMiraPoint* MakeWagoDioLocal();
CMiraPoint* MakeWagoDiLocal();
CMiraPoint* MakeWagoAoLocal();
CMiraPoint* MakeWagoAiLocal();
CMiraPoint* MakeWagoPiLocal();
