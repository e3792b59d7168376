/*
 * Each maker passes MakePoint one concrete lighting form and returns the result as the common base
 * pointer.
 */
#include "points/io/nlight/nlight_makers.h"

#include "points/io/nlight/nlight.h"
#include "points/kind/point_maker.h"

CMiraPoint* MakeNLightLocal() {
    return MakePoint<CPntNLightLocal>();
}

CMiraPoint* MakeNLightProxy() {
    return MakePoint<CPntNLightProxy>();
}

CMiraPoint* MakeNLightRemote() {
    return MakePoint<CPntNLightRemote>();
}
