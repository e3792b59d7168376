/*
 * Creates the network digital points, one function for each form, and returns them as CMiraPoint
 * pointers, so a caller can build any form without including its concrete class.
 */
#include "points/network/xr_dio/xr_dio_makers.h"

#include "points/kind/point_maker.h"
#include "points/network/xr_dio/xr_di.h"
#include "points/network/xr_dio/xr_dio.h"

CMiraPoint* MakeXrDiLocal() {
    return MakePoint<CPntXrDiLocal>();
}

CMiraPoint* MakeXrDiProxy() {
    return MakePoint<CPntXrDiProxy>();
}

CMiraPoint* MakeXrDiRemote() {
    return MakePoint<CPntXrDiRemote>();
}

CMiraPoint* MakeXrDioLocal() {
    return MakePoint<CPntXrDioLocal>();
}

CMiraPoint* MakeXrDioProxy() {
    return MakePoint<CPntXrDioProxy>();
}

CMiraPoint* MakeXrDioRemote() {
    return MakePoint<CPntXrDioRemote>();
}
