/*
 * Keeps an on/off point's run time and start count and passes a state change on to the point's
 * running flag and continuous run; additions saturate, while the setters store what they are
 * given.
 */
#include "points/kind/on_off_counter.h"

#include <algorithm>

#include "points/core/mira_point.h"
#include "points/core/point_clock.h"

namespace {

// The sum is formed in 64 bits, so it cannot overflow before the clamp.
int32_t SaturatedAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

}  // namespace

void COnOffCounter::AddRunTime(int32_t seconds) {
    m_Rep.run_time = SaturatedAdd(m_Rep.run_time, seconds);
}

void COnOffCounter::SetRunCounters(int32_t time, int32_t count) {
    m_Rep.run_time = time;
    m_Rep.run_count = count;
}

void COnOffCounter::SetRunCounters2(int32_t time, int32_t count) {
    m_Rep.run_time2 = time;
    m_Rep.run_count2 = count;
}

void COnOffCounter::SetMaxRunTime(int32_t seconds) {
    m_nMaxRun = seconds;
    m_nMaxRunStamp = seconds != 0 ? PointNow() : 0;
}

void COnOffCounter::CountChange(CMiraPoint& point, int32_t state) {
    if (state == 1) {
        point.SetRunning(1);
        point.SetContRunCounting(1);
        m_Rep.run_count = SaturatedAdd(m_Rep.run_count, 1);
    } else {
        // A state other than 1 lands here, an unknown 2 included.
        point.SetRunning(0);
        point.ResetContRunTime();
        point.SetContRunCounting(0);
    }
}
