// The point factory's makers of the virtual pulse point's forms.
#pragma once

class CMiraPoint;

CMiraPoint* MakeVirtualPiLocal();
CMiraPoint* MakeVirtualPiProxy();
CMiraPoint* MakeVirtualPiRemote();
