// The point factory's makers of the controller analog points' forms.
#pragma once

class CMiraPoint;

CMiraPoint* MakeCoreAiLocal();
CMiraPoint* MakeCoreAoLocal();
CMiraPoint* MakeCoreAiProxy();
CMiraPoint* MakeCoreAoProxy();
CMiraPoint* MakeCoreAiRemote();
CMiraPoint* MakeCoreAoRemote();
