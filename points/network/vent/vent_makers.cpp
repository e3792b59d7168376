/*
 * Each maker names one concrete ventilator form for MakePoint and returns it as a CMiraPoint, so
 * that callers need no ventilator class.
 */
#include "points/network/vent/vent_makers.h"

#include "points/kind/point_maker.h"
#include "points/network/vent/pnt_xr_vent.h"

CMiraPoint* MakeXrVentLocal() {
    return MakePoint<CPntXrVentLocal>();
}

CMiraPoint* MakeXrVentProxy() {
    return MakePoint<CPntXrVentProxy>();
}

CMiraPoint* MakeXrVentRemote() {
    return MakePoint<CPntXrVentRemote>();
}
