// The point factory's makers of the controller digital points' forms.
#pragma once

class CMiraPoint;

CMiraPoint* MakeCoreDiLocal();
CMiraPoint* MakeCoreDiProxy();
CMiraPoint* MakeCoreDiRemote();
CMiraPoint* MakeCoreDoLocal();
CMiraPoint* MakeCoreDoProxy();
CMiraPoint* MakeCoreDoRemote();
