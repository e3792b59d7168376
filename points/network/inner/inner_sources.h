// The operation sources that an indoor-type unit makes itself: {kind, 0, 1}.
// Every indoor-type kind and the shared forms of unit_common/ give these to
// the requests they make on their own.
#pragma once

#include <cstdint>

#include "points/core/point_base_records.h"

enum XrInnerSourceKind : uint8_t {
    kSrcOptStart = 4,
    kSrcEmgStop = 6,
    kSrcShift = 7,
    kSrcRestore = 9,
    kSrcHeatOpt = 11,
    kSrcTimerExt = 12,
    kSrcTempLimit = 13,
    kSrcSetback = 15,
    kSrcSetPointLimit = 18,
    kSrcInitialControl = 255,
};
inline OpSource_t OwnSource(uint8_t kind) {
    return OpSource_t{kind, 0, 1};
}
