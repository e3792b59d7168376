/*
 * Builds the local showcase point and returns it as a CMiraPoint.
 */
#include "points/io/showcase/showcase_makers.h"

#include "points/io/showcase/showcase.h"
#include "points/kind/point_maker.h"

CMiraPoint* MakeShowcaseLocal() {
    return MakePoint<CPntShowcaseLocal>();
}
