// The operating modes of a network unit as the codecs hand them around: one
// bit each, 4096 when no mode is known.
#pragma once

#include <cstdint>

enum XrMode : int32_t {
    kXrMode1 = 1,
    kXrModeHeat = 2,
    kXrModeCool = 4,
    kXrMode16 = 16,
    kXrMode32 = 32,
    kXrModeDry = 64,
    kXrModeAutoHeat = 256,  // automatic, running on the heating side
    kXrModeAutoCool = 512,  // automatic, running on the cooling side
    kXrModeUnknown = 4096,
};
