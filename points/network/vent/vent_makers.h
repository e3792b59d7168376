// The point factory's makers of the ventilator's forms.
#pragma once

class CMiraPoint;

CMiraPoint* MakeXrVentLocal();
CMiraPoint* MakeXrVentProxy();
CMiraPoint* MakeXrVentRemote();
