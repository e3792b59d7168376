// The point factory's makers of the air-handling unit's forms.
#pragma once

class CMiraPoint;

CMiraPoint* MakeXrAirhanLocal();
CMiraPoint* MakeXrAirhanProxy();
CMiraPoint* MakeXrAirhanRemote();
