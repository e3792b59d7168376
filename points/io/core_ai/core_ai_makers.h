// The point factory's makers of the controller analog points' forms.
#pragma once

class CMiraPoint;

CMiraPoint* MakeCoreAiLocal();
CMiraPoint* MakeCoreAoLocal();
