// The point factory's makers of the controller analog points' forms.
#pragma once

class CMiraPoint;

CMiraPoint* MakeCoreAiLocal();
CMiraPoint* MakeCoreAoLocal();
CMiraPoint* MakeCoreAiRemote();
CMiraPoint* MakeCoreAoRemote();
