#include "points/io/showcase/showcase_makers.h"

#include "points/io/common/point_maker.h"
#include "points/io/showcase/showcase.h"

CMiraPoint* MakeShowcaseLocal() {
    return MakePoint<CPntShowcaseLocal>();
}
