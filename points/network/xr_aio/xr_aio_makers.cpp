/*
 * Creates the network analog input and output points in their Local, Proxy and Remote forms, each
 * through MakePoint, and returns them as CMiraPoint so that callers need no concrete class.
 */
#include "points/network/xr_aio/xr_aio_makers.h"

#include "points/kind/point_maker.h"
#include "points/network/xr_aio/xr_ai.h"
#include "points/network/xr_aio/xr_ao.h"

CMiraPoint* MakeXrAiLocal() {
    return MakePoint<CPntXrAiLocal>();
}

CMiraPoint* MakeXrAiProxy() {
    return MakePoint<CPntXrAiProxy>();
}

CMiraPoint* MakeXrAiRemote() {
    return MakePoint<CPntXrAiRemote>();
}

CMiraPoint* MakeXrAoLocal() {
    return MakePoint<CPntXrAoLocal>();
}

CMiraPoint* MakeXrAoProxy() {
    return MakePoint<CPntXrAoProxy>();
}

CMiraPoint* MakeXrAoRemote() {
    return MakePoint<CPntXrAoRemote>();
}
