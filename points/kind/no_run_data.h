// The operations of the point kinds that keep no run time, no on/off and no
// daily data (analog, pulse and multi-state points): each only takes the
// point's lock.  A kind takes them by deriving from CPntNoRunData<Base>.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"

template <class Base>
class CPntNoRunData : public Base {
public:
    void RequestOnOff(int32_t /*on_off*/, int32_t /*code*/) override { CUtlSemaphore guard(this); }
    void OnCycle(int32_t /*arg*/) override { CUtlSemaphore guard(this); }
    void AddRunTime(int32_t /*seconds*/) override { CUtlSemaphore guard(this); }
    // A trend record would be made here and handed to nobody.
    void SaveTrend() override { CUtlSemaphore guard(this); }
    void CloseDailyData(int32_t /*time*/, int32_t /*flag*/) override { CUtlSemaphore guard(this); }
    void ReportDailyData() override { CUtlSemaphore guard(this); }
    void ReportCurrentOnOff() override { CUtlSemaphore guard(this); }
};
