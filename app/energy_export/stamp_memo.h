// The seconds of a split's usual time stamps, kept in the order they were
// first met: every point's rows have the same hours in the same order, so
// the stamp after the one just read is tried first, then a look-up, and
// the stamp reader reads only a stamp not met before.  Each memo is lent to
// one split at a time, with the stamp reader it asks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/time/stamp_reader.h"

class CStampMemo {
public:
    // The seconds of the fourteen digits at text (at least fourteen readable
    // bytes), as reader.ReadDigits gives them: false, with nothing read,
    // when they are not all digits.
    bool ReadDigits(CTimeStampReader& reader, const char* text, int32_t* seconds) {
        uint64_t low = 0;
        uint64_t high = 0;
        std::memcpy(&low, text, sizeof low);
        std::memcpy(&high, text + 6, sizeof high);
        if (next_ < stamps_.size() && stamps_[next_].low == low && stamps_[next_].high == high) {
            *seconds = stamps_[next_++].seconds;
            return true;
        }
        return LookUp(reader, text, low, high, seconds);
    }

private:
    // A stamp's characters 0..7 and 6..13 as they lie in memory.
    struct Stamp {
        uint64_t low;
        uint64_t high;
        int32_t seconds;
    };
    // ReadDigits for a stamp other than the one tried first.
    bool LookUp(CTimeStampReader& reader, const char* text, uint64_t low, uint64_t high,
                int32_t* seconds);
    // The slot of a stamp in the look-up, or of the empty slot it goes in.
    size_t SlotOf(uint64_t low, uint64_t high) const;
    void Remember(const Stamp& stamp);

    std::vector<Stamp> stamps_;  // in the order first met
    // Open addressing over stamps_: the index of a stamp plus one, 0 empty.
    std::vector<uint32_t> slots_;
    size_t next_ = 0;  // the stamp tried first
};
