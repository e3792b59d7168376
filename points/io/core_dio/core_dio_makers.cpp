/*
 * Creates the controller's digital inputs and outputs in their Local, Proxy and Remote forms, each
 * maker choosing the concrete class and returning it as the common base pointer.
 */
#include "points/io/core_dio/core_dio_makers.h"

#include "points/io/core_dio/core_di.h"
#include "points/io/core_dio/core_do.h"
#include "points/kind/point_maker.h"

CMiraPoint* MakeCoreDiLocal() {
    return MakePoint<CPntCoreDiLocal>();
}

CMiraPoint* MakeCoreDiProxy() {
    return MakePoint<CPntCoreDiProxy>();
}

CMiraPoint* MakeCoreDiRemote() {
    return MakePoint<CPntCoreDiRemote>();
}

CMiraPoint* MakeCoreDoLocal() {
    return MakePoint<CPntCoreDoLocal>();
}

CMiraPoint* MakeCoreDoProxy() {
    return MakePoint<CPntCoreDoProxy>();
}

CMiraPoint* MakeCoreDoRemote() {
    return MakePoint<CPntCoreDoRemote>();
}
