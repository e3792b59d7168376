#include "points/io/showcase/showcase_makers.h"

#include "points/kind/point_maker.h"
#include "points/io/showcase/showcase.h"

CMiraPoint* MakeShowcaseLocal() {
    return MakePoint<CPntShowcaseLocal>();
}
