// The times of a writer's rows broken down as CUtlTime(seconds) breaks them
// down (through CUtlHourTimes), each once: every point's rows have the same
// times in the same order, so the time after the one made last is tried
// first, then a look-up (in_order_memo.h).  One per thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/energy_export/in_order_memo.h"
#include "foundation/time/utl_time.h"

class CEnergyRowTimes {
public:
    // The time of the seconds; valid until the next call.
    const CUtlTime& Make(int32_t seconds) {
        return times_.Get(seconds,
                          [this, seconds]() -> const CUtlTime& { return MakeNew(seconds); });
    }

private:
    struct Times {
        using Value = CUtlTime;
        // Times kept before the list starts afresh.
        static constexpr size_t kMost = 4096;
        static int32_t SecondsOf(const CUtlTime& time) { return time.GetSeconds(); }
    };
    // Make for a time not kept.
    const CUtlTime& MakeNew(int32_t seconds);

    CUtlHourTimes hours_;
    CInOrderMemo<Times> times_;
};
