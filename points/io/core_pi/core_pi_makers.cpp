/*
 * Builds each pulse input form through MakePoint and hands it out as the base CMiraPoint pointer.
 */
#include "points/io/core_pi/core_pi_makers.h"

#include "points/io/core_pi/core_pi.h"
#include "points/kind/point_maker.h"

CMiraPoint* MakeCorePiLocal() {
    return MakePoint<CPntCorePiLocal>();
}

CMiraPoint* MakeCorePiProxy() {
    return MakePoint<CPntCorePiProxy>();
}

CMiraPoint* MakeCorePiRemote() {
    return MakePoint<CPntCorePiRemote>();
}
