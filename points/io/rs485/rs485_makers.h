// The point factory's maker of the RS485 device point.
#pragma once

class CMiraPoint;

CMiraPoint* MakeRS485();
