// The point factory's maker of the desiccant ventilator.
#pragma once

class CMiraPoint;

CMiraPoint* MakeXrArvenaLocal();
