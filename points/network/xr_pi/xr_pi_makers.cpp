/*
 * Makes the Local, Proxy and Remote pulse inputs, each handed back as a plain CMiraPoint pointer.
 */
#include "points/network/xr_pi/xr_pi_makers.h"

#include "points/kind/point_maker.h"
#include "points/network/xr_pi/xr_pi.h"

CMiraPoint* MakeXrPiLocal() {
    return MakePoint<CPntXrPiLocal>();
}

CMiraPoint* MakeXrPiProxy() {
    return MakePoint<CPntXrPiProxy>();
}

CMiraPoint* MakeXrPiRemote() {
    return MakePoint<CPntXrPiRemote>();
}
