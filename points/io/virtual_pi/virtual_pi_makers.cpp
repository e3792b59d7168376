/*
 * Each maker builds one concrete form through MakePoint and returns it as the common base pointer
 * CMiraPoint.
 */
#include "points/io/virtual_pi/virtual_pi_makers.h"

#include "points/io/virtual_pi/virtual_pi.h"
#include "points/kind/point_maker.h"

CMiraPoint* MakeVirtualPiLocal() {
    return MakePoint<CPntVirtualPiLocal>();
}

CMiraPoint* MakeVirtualPiProxy() {
    return MakePoint<CPntVirtualPiProxy>();
}

CMiraPoint* MakeVirtualPiRemote() {
    return MakePoint<CPntVirtualPiRemote>();
}
