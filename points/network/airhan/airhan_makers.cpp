/*
 * Creates the local, proxy and remote forms through MakePoint, handing each back as a plain
 * CMiraPoint pointer.
 */
#include "points/network/airhan/airhan_makers.h"

#include "points/kind/point_maker.h"
#include "points/network/airhan/pnt_xr_airhan.h"

CMiraPoint* MakeXrAirhanLocal() {
    return MakePoint<CPntXrAirhanLocal>();
}

CMiraPoint* MakeXrAirhanProxy() {
    return MakePoint<CPntXrAirhanProxy>();
}

CMiraPoint* MakeXrAirhanRemote() {
    return MakePoint<CPntXrAirhanRemote>();
}
