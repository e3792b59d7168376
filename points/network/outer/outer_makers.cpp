/*
 * Builds each outdoor unit form and the local defrost point through MakePoint, handing it back as
 * a CMiraPoint so callers need no concrete class.
 */
#include "points/network/outer/outer_makers.h"

#include "points/kind/point_maker.h"
#include "points/network/outer/xr_defrost.h"
#include "points/network/outer/xr_outer.h"

CMiraPoint* MakeXrOuterLocal() {
    return MakePoint<CPntXrOuterLocal>();
}

CMiraPoint* MakeXrOuterProxy() {
    return MakePoint<CPntXrOuterProxy>();
}

CMiraPoint* MakeXrOuterRemote() {
    return MakePoint<CPntXrOuterRemote>();
}

CMiraPoint* MakeXrDefrostLocal() {
    return MakePoint<CPntXrDefrostLocal>();
}
