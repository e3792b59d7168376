// The run state of a point: where it stands on the way from its
// construction to its run, and the two restricted states in which only
// some points may be operated.  The integers are those of the controller.
//
// A point reaches kRunning by one of two roads, each in two steps: the
// start of the run comes first (kAwaitingData), then its data or
// communication; or the data comes first (kDataBeforeStart), then the
// start.  The second step runs the kind's own start (CMiraPoint::StartKindRun,
// through CMiraPoint::StartRunWith and CMiraPoint::ResumeRunWith).
#pragma once

#include <cstdint>

enum class RunState : int32_t {
    kConstructed = 0,         // built; neither the start nor any data yet
    kDataBeforeStart = 1,     // data or communication came before the start
    kAwaitingData = 2,        // the run started; no data yet
    kRunning = 3,             // running
    kRestrictedStrict = 4,    // operable only with restriction setting 2
    kRestrictedTolerant = 5,  // operable unless the restriction setting is 0
};

// Whether a point in `state` may be operated: every state up to kRunning;
// the restricted ones by the restriction setting of the point's common
// record.
constexpr bool IsRunStateOperable(RunState state, int32_t restriction_setting) {
    switch (state) {
        case RunState::kConstructed:
        case RunState::kDataBeforeStart:
        case RunState::kAwaitingData:
        case RunState::kRunning:
            return true;
        case RunState::kRestrictedStrict:
            return restriction_setting == 2;
        case RunState::kRestrictedTolerant:
            return restriction_setting != 0;
    }
    return false;
}

// Whether the run is on: running, or restricted after it.
constexpr bool IsRunOn(RunState state) {
    return state > RunState::kAwaitingData;
}
