// The point factory's makers of the outdoor unit and defrost points.
#pragma once

class CMiraPoint;

CMiraPoint* MakeXrOuterLocal();
CMiraPoint* MakeXrOuterProxy();
CMiraPoint* MakeXrOuterRemote();
CMiraPoint* MakeXrDefrostLocal();
