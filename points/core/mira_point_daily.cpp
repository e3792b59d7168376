// The point base's run counting: the 20-second cycle, the four daily
// entries and the trend ring.
//
// The daily-data index and the ring's count and position come from the
// point's record as it was read.  Values outside their ranges are held to
// them here, so that no record can make these operations write outside the
// entries or the ring.
#include <algorithm>
#include <new>

#include "foundation/base/error_report.h"
#include "foundation/framework/semaphore.h"
#include "foundation/time/utl_time.h"
#include "points/core/mira_point.h"

namespace {

constexpr int32_t kCycleSeconds = 20;
constexpr int32_t kClockSetBackSlack = 600;

// The index held to 0..3.
int32_t DailySlot(int32_t index) {
    return std::clamp(index, int32_t{0}, kDailyEntries - 1);
}

// The entry before the slot, 0 wrapping to 3.
int32_t PreviousDailySlot(int32_t slot) {
    return (slot + kDailyEntries - 1) % kDailyEntries;
}

int32_t SaturatedAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

void CMiraPoint::OnCycle(int32_t /*arg*/) {
    CUtlSemaphore guard(this);
    if (m_nCountingOn == 1) {
        AddRunTime(kCycleSeconds);
        if (m_nContCounting == 1) {
            m_nContRunTime = SaturatedAdd(m_nContRunTime, kCycleSeconds);
        }
    }
    if (m_nContRunTime > GetMaxRunTime()) {
        SetMaxRunTime(m_nContRunTime);
    }
}

void CMiraPoint::CloseDailyData(int32_t time, int32_t flag) {
    CUtlSemaphore guard(this);
    int32_t slot = DailySlot(m_nDailyIndex);
    const int32_t previous = PreviousDailySlot(slot);
    if (m_DailyData[previous].create_time == time) {
        slot = previous;
    }
    const DailyData_t entry{time, GetRunCount(), GetRunTime(), GetMaxRunTime()};
    m_DailyData[slot] = entry;
    SetMaxRunTime(0);
    m_nDailyIndex = (slot + 1) % kDailyEntries;
    if (m_pTrendRing != nullptr && flag != 1) {
        StoreTrendEntry(time, entry.time);
    }
}

void CMiraPoint::AddTrendSample(int32_t time) {
    CUtlSemaphore guard(this);
    if (m_pTrendRing != nullptr) {
        StoreTrendEntry(time, GetRunTime());
    }
}

void CMiraPoint::StoreTrendEntry(int32_t time, int32_t value) {
    CUtlSemaphore guard(this);
    TrendRing_t& ring = *m_pTrendRing;
    const int32_t count = std::clamp(ring.count, int32_t{1}, kTrendRingSize);
    if (ring.position < 0 || ring.position >= count) {
        ring.position = 0;
    }
    ring.entries[ring.position] = TrendEntry_t{time, value};
    ring.position = ring.position + 1 >= count ? 0 : ring.position + 1;
}

void CMiraPoint::InitTrendRing() {
    CUtlSemaphore guard(this);
    if (m_pTrendRing != nullptr) {
        *m_pTrendRing = TrendRing_t{};
        return;
    }
    // A new ring starts as a fresh one already.
    m_pTrendRing.reset(new (std::nothrow) TrendRing_t());
    if (m_pTrendRing == nullptr) {
        fatalError();
    }
}

void CMiraPoint::CheckDailyDataTime() {
    CheckDailyDataTime(CUtlTime::Now().GetSeconds());
}

void CMiraPoint::CheckDailyDataTime(int32_t now) {
    CUtlSemaphore guard(this);
    const int32_t last = PreviousDailySlot(DailySlot(m_nDailyIndex));
    if (int64_t{m_DailyData[last].create_time} > int64_t{now} + kClockSetBackSlack) {
        m_DailyData[last] = DailyData_t{};
        m_nDailyIndex = last;
    }
}

int32_t CMiraPoint::GetDayEndTime(int32_t year, int32_t month, int32_t day) {
    CUtlTime end;
    end.Set(year, month, day, 23, 59);
    return end.GetSeconds();
}
