// The counting operations of an on/off kind's Local and Proxy forms,
// answered from the kind's COnOffCounter (its m_Counter): the day's
// integrating time and count, the second pair of counters and the longest
// run.  A form takes them by deriving from CPntCountingForm<Kind>; the
// Remote forms, which keep no run time, derive from the kind itself.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"

template <class Kind>
class CPntCountingForm : public Kind {
public:
    void AddRunTime(int32_t seconds) override {
        CUtlSemaphore guard(this);
        this->m_Counter.AddRunTime(seconds);
    }
    int32_t GetRunCount() override {
        CUtlSemaphore guard(this);
        return this->m_Counter.GetRunCount();
    }
    int32_t GetRunTime() override {
        CUtlSemaphore guard(this);
        return this->m_Counter.GetRunTime();
    }
    int32_t GetMaxRunTime() override {
        CUtlSemaphore guard(this);
        return this->m_Counter.GetMaxRunTime();
    }
    int32_t GetMaxRunTimeStamp() override {
        CUtlSemaphore guard(this);
        return this->m_Counter.GetMaxRunTimeStamp();
    }
    void SetMaxRunTime(int32_t seconds) override {
        CUtlSemaphore guard(this);
        this->m_Counter.SetMaxRunTime(seconds);
    }
    int32_t SetRunCounters(int32_t time, int32_t count) override {
        CUtlSemaphore guard(this);
        this->m_Counter.SetRunCounters(time, count);
        return 1;
    }
    int32_t SetRunCounters2(int32_t time, int32_t count) override {
        CUtlSemaphore guard(this);
        this->m_Counter.SetRunCounters2(time, count);
        return 1;
    }
};
