/*
 * Creates a new unit of each form as a CMiraPoint, and passes a 60-byte optimised-start record on
 * only when a dynamic cast finds an indoor-type unit.
 */
#include "points/network/inner/inner_makers.h"

#include "points/kind/point_maker.h"
#include "points/network/inner/pnt_xr_inner.h"

static_assert(kOptStartRecordBytes == 60);

CMiraPoint* MakeXrInnerLocal() {
    return MakePoint<CPntXrInnerLocal>();
}

CMiraPoint* MakeXrInnerProxy() {
    return MakePoint<CPntXrInnerProxy>();
}

CMiraPoint* MakeXrInnerRemote() {
    return MakePoint<CPntXrInnerRemote>();
}

void TakeXrInnerOptStartRecord(CMiraPoint* point, const uint8_t (&record)[60]) {
    if (auto* unit = dynamic_cast<CPntXrInner*>(point)) {
        unit->SetOptStartRecord(record);
    }
}
