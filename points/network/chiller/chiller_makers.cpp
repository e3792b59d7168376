/*
 * Each function has MakePoint build one chiller form, local, proxy or remote, and returns it as a
 * base pointer.
 */
#include "points/network/chiller/chiller_makers.h"

#include "points/kind/point_maker.h"
#include "points/network/chiller/pnt_xr_chiller.h"

CMiraPoint* MakeXrChillerLocal() {
    return MakePoint<CPntXrChillerLocal>();
}

CMiraPoint* MakeXrChillerProxy() {
    return MakePoint<CPntXrChillerProxy>();
}

CMiraPoint* MakeXrChillerRemote() {
    return MakePoint<CPntXrChillerRemote>();
}
