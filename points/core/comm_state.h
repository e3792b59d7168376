// The communication state of a point: whether what the point reports comes
// from a unit or device in communication.  The integers are those of the
// controller, which its messages and stored formats carry; those edges
// convert with CommStateFromNumber and CommStateNumber, and a number other
// than these passes through unchanged.
#pragma once

#include <cstdint>

enum class CommState : int32_t {
    kNeverReported = -1,  // no report yet since the point was built
    kLost = 0,            // communication lost
    kNormal = 1,          // in communication
};

constexpr CommState CommStateFromNumber(int32_t number) {
    return static_cast<CommState>(number);
}

constexpr int32_t CommStateNumber(CommState state) {
    return static_cast<int32_t>(state);
}
