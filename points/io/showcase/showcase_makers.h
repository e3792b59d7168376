// The point factory's maker of the showcase point.
#pragma once

class CMiraPoint;

CMiraPoint* MakeShowcaseLocal();
