// The run counting of the on/off kinds: the day's integrating time and
// count with a second pair of counters (the "Rep" section), and the
// day's longest continuous run with the time it was last set.  The kind
// keeps one and answers the point base's counting operations from it,
// under the point's lock.
#pragma once

#include <cstdint>

#include "points/core/textblock/point_records.h"

class CMiraPoint;

class COnOffCounter {
public:
    Rep_t& GetRep() { return m_Rep; }
    const Rep_t& GetRep() const { return m_Rep; }

    // Integrating time += seconds, held within the 32-bit range.
    void AddRunTime(int32_t seconds);
    int32_t GetRunCount() const { return m_Rep.run_count; }
    int32_t GetRunTime() const { return m_Rep.run_time; }
    void SetRunCounters(int32_t time, int32_t count);
    void SetRunCounters2(int32_t time, int32_t count);

    int32_t GetMaxRunTime() const { return m_nMaxRun; }
    int32_t GetMaxRunTimeStamp() const { return m_nMaxRunStamp; }
    // A longest run other than 0 is stamped with now; 0 clears the stamp.
    void SetMaxRunTime(int32_t seconds);

    // The counting of a change of the point's on/off state: on sets the
    // point running with continuous counting and adds a start; off stops
    // it and resets its continuous run.
    void CountChange(CMiraPoint& point, int32_t state);

private:
    Rep_t m_Rep;
    int32_t m_nMaxRun = 0;
    int32_t m_nMaxRunStamp = 0;
};
