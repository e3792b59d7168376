// The point factory's makers of the chiller's forms.
#pragma once

class CMiraPoint;

CMiraPoint* MakeXrChillerLocal();
CMiraPoint* MakeXrChillerProxy();
CMiraPoint* MakeXrChillerRemote();
