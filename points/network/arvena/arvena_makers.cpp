/*
 * Allocates the network's local desiccant ventilator and returns it as CMiraPoint.
 */
#include "points/network/arvena/arvena_makers.h"

#include "points/kind/point_maker.h"
#include "points/network/arvena/pnt_xr_arvena.h"

CMiraPoint* MakeXrArvenaLocal() {
    return MakePoint<CPntXrArvenaLocal>();
}
