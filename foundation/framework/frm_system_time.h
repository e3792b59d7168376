// The task framework's clock: a 64-bit count of milliseconds on which every
// timer and watchdog expiry is the clock plus a duration.  Nothing in the
// program advances it, so it reads 0; whoever runs tasks drives it through
// the clock tick (FrmClockTick, frm_clock_tick.h).
#pragma once

#include <cstdint>

class CFrmSystemTime {
public:
    constexpr CFrmSystemTime() = default;
    constexpr explicit CFrmSystemTime(int64_t milliseconds) : m_nMilliSec(milliseconds) {}

    // The framework clock now.
    static CFrmSystemTime getCurrent();
    // Moves the framework clock on by the milliseconds given (none when 0 or
    // less) and returns the new reading.
    static CFrmSystemTime advance(int64_t milliseconds);

    int64_t GetMilliSec() const { return m_nMilliSec; }
    CFrmSystemTime operator+(int64_t milliseconds) const {
        return CFrmSystemTime(m_nMilliSec + milliseconds);
    }
    // Milliseconds from this moment until the later one (negative when it passed).
    int64_t MilliSecUntil(CFrmSystemTime later) const { return later.m_nMilliSec - m_nMilliSec; }
    bool operator<(CFrmSystemTime other) const { return m_nMilliSec < other.m_nMilliSec; }
    bool operator<=(CFrmSystemTime other) const { return m_nMilliSec <= other.m_nMilliSec; }

private:
    int64_t m_nMilliSec = 0;
};
