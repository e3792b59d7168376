/*
 * Creates the RS485 device point through the shared MakePoint template.
 */
#include "points/io/rs485/rs485_makers.h"

#include "points/io/rs485/rs485.h"
#include "points/kind/point_maker.h"

CMiraPoint* MakeRS485() {
    return MakePoint<CPntRS485>();
}
