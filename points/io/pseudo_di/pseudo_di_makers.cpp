/*
 * Builds each form of the computed digital point through MakePoint and returns it as its
 * CMiraPoint base.
 */
#include "points/io/pseudo_di/pseudo_di_makers.h"

#include "points/io/pseudo_di/pseudo_di.h"
#include "points/kind/point_maker.h"

CMiraPoint* MakePseudoDiLocal() {
    return MakePoint<CPntPseudoDiLocal>();
}

CMiraPoint* MakePseudoDiProxy() {
    return MakePoint<CPntPseudoDiProxy>();
}

CMiraPoint* MakePseudoDiRemote() {
    return MakePoint<CPntPseudoDiRemote>();
}
