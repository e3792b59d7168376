/*
 * Makes the Local form of the BACnet binary, analog and multi-state points, one function per
 * class, and returns each as a CMiraPoint pointer, so that callers need not know the concrete
 * classes.
 */
#include "points/io/bacnet/bacnet_makers.h"

#include "points/io/bacnet/bacnet_analog.h"
#include "points/io/bacnet/bacnet_digital.h"
#include "points/io/bacnet/bacnet_multi_state.h"
#include "points/kind/point_maker.h"

CMiraPoint* MakeBACnetDiLocal() {
    return MakePoint<CPntBACnetDiLocal>();
}

CMiraPoint* MakeBACnetDioLocal() {
    return MakePoint<CPntBACnetDioLocal>();
}

CMiraPoint* MakeBACnetAiLocal() {
    return MakePoint<CPntBACnetAiLocal>();
}

CMiraPoint* MakeBACnetAoLocal() {
    return MakePoint<CPntBACnetAoLocal>();
}

CMiraPoint* MakeBACnetMiLocal() {
    return MakePoint<CPntBACnetMiLocal>();
}

CMiraPoint* MakeBACnetMoLocal() {
    return MakePoint<CPntBACnetMoLocal>();
}
