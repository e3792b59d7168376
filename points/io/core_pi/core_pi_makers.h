// The point factory's makers of the controller pulse input's forms.
#pragma once

class CMiraPoint;

CMiraPoint* MakeCorePiLocal();
CMiraPoint* MakeCorePiProxy();
CMiraPoint* MakeCorePiRemote();
