// The times of a writer's rows broken down as CUtlTime(seconds) breaks them
// down (through CUtlHourTimes), each once: every point's rows have the same
// times in the same order, so the time after the one made last is tried
// first, then a look-up.  One per thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/time/utl_time.h"

class CEnergyRowTimes {
public:
    // The time of the seconds; valid until the next call.
    const CUtlTime& Make(int32_t seconds) {
        if (next_ < times_.size() && times_[next_].GetSeconds() == seconds) {
            return times_[next_++];
        }
        return LookUp(seconds);
    }

private:
    // Make for a time other than the one tried first.
    const CUtlTime& LookUp(int32_t seconds);

    CUtlHourTimes hours_;
    std::vector<CUtlTime> times_;  // in the order first made
    std::unordered_map<int32_t, size_t> index_;
    size_t next_ = 0;
};
