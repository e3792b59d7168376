// The point factory's makers of the lighting point's forms.
#pragma once

class CMiraPoint;

CMiraPoint* MakeNLightLocal();
CMiraPoint* MakeNLightProxy();
CMiraPoint* MakeNLightRemote();
