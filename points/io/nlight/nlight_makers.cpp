#include "points/io/nlight/nlight_makers.h"

#include "points/kind/point_maker.h"
#include "points/io/nlight/nlight.h"

CMiraPoint* MakeNLightLocal() {
    return MakePoint<CPntNLightLocal>();
}

CMiraPoint* MakeNLightProxy() {
    return MakePoint<CPntNLightProxy>();
}

CMiraPoint* MakeNLightRemote() {
    return MakePoint<CPntNLightRemote>();
}
