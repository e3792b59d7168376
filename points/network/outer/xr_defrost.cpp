/*
 * Decides from a timed request and a daily schedule whether a unit defrosts, and sends it on and
 * off frames. OnTick drives this: it ends a request that is due, tests the schedule again and
 * sends the result even when nothing changed. Requests and cancels act between ticks, and the
 * unit's data frames supply the bit that GetDefrostState adds. Methods holding the point's
 * semaphore call others that take it again, so it must allow nested entry.
 */
#include "points/network/outer/xr_defrost.h"

#include "foundation/framework/semaphore.h"
#include "foundation/time/utl_time.h"
#include "points/core/point_clock.h"
#include "points/core/requests/message_bytes.h"
#include "points/core/requests/task_channels.h"
#include "points/kind/comm_change.h"
#include "points/network/port/xr_frame.h"

namespace {

constexpr int32_t kDaySeconds = 86400;

// 00:00 of the time's date, `days` later.
int32_t Midnight(int32_t time, int32_t days) {
    const CUtlTime local(time);
    CUtlTime moment;
    // For -1 on the first of a month this passes day 0, so it relies on Set to carry into the
    // month before.
    moment.Set(local.GetYear(), local.GetMonth(), local.GetDay() + days, 0, 0);
    return moment.GetSeconds();
}

bool InWindow(const DefrostP_t& schedule, int64_t minute) {
    for (int32_t k = 0; k < kDefrostWindows; ++k) {
        const int64_t start = schedule.starts[k];
        // Both ends count: start 600 with length 30 covers 600 to 629, and length 0 covers
        // nothing.
        if (start >= 0 && start <= minute && minute <= start + schedule.lengths[k] - 1) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsInDefrostSchedule(const DefrostP_t& schedule, int32_t time) {
    const int64_t m0 = (int64_t{time} - Midnight(time, 0)) / 60;
    if (InWindow(schedule, m0)) {
        return true;
    }
    // A window may run past midnight, so the time is tested again in minutes since yesterday's
    // midnight, where 00:59 is 1499.
    return time > kDaySeconds && InWindow(schedule, (int64_t{time} - Midnight(time, -1)) / 60);
}

int32_t CPntXrDefrost::GetType() {
    CUtlSemaphore guard(this);
    return kTypeXrDefrost;
}

// From here to ReportCurrentOnOff the methods only take the semaphore; the work is in OnTick, not
// OnCycle.
void CPntXrDefrost::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
}

void CPntXrDefrost::RequestOnOff(int32_t /*on_off*/, int32_t /*code*/) {
    CUtlSemaphore guard(this);
}

void CPntXrDefrost::OnCycle(int32_t /*arg*/) {
    CUtlSemaphore guard(this);
}

void CPntXrDefrost::AddRunTime(int32_t /*seconds*/) {
    CUtlSemaphore guard(this);
}

void CPntXrDefrost::SaveTrend() {
    CUtlSemaphore guard(this);
}

void CPntXrDefrost::CheckDateLimits(int32_t /*now*/) {
    CUtlSemaphore guard(this);
}

void CPntXrDefrost::CloseDailyData(int32_t /*time*/, int32_t /*flag*/) {
    CUtlSemaphore guard(this);
}

void CPntXrDefrost::ReportDailyData() {
    CUtlSemaphore guard(this);
}

void CPntXrDefrost::ReportCurrentOnOff() {
    CUtlSemaphore guard(this);
}

void CPntXrDefrost::SetCtrlFlagBit0(int32_t /*on*/) {
    CUtlSemaphore guard(this);
    SetCtrlFlagBit(0, 0);
}

void CPntXrDefrost::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    const CommState previous = m_nCommState;
    if (state == previous) {
        return;
    }
    SetCommState(state);
    if (state == CommState::kNormal) {
        ReportCommReturn(*this);
        ResumeRunCommon();
        // Becoming normal from a state other than lost is no return, so it posts no event.
        if (previous != CommState::kLost) {
            return;
        }
    }
    // The showcase event store keeps the defrost point's communication.
    uint8_t event[kShowcaseEventSize] = {};
    PutMessageInt(event, PointNow());
    PutMessageInt(event + 4, m_PCom.mgmtpt_id);
    PutMessageInt(event + 12, state == CommState::kNormal ? 0 : 1);
    PostCommand(TaskChannel::kShowcaseEvents, 0, event, kShowcaseEventSize);
}

void CPntXrDefrost::OnUnitDataFrame(XrReport<18> frame) {
    CUtlSemaphore guard(this);
    // Other frames leave the last known bit standing.
    if (frame[6] == 0) {
        m_nUnitDefrostBit = (frame[7] >> 3) & 1;
    }
}

void CPntXrDefrost::RequestDefrost(int32_t end_time) {
    CUtlSemaphore guard(this);
    // A running request keeps its end time; a later one cannot extend it.
    if (m_nRequested != 0) {
        return;
    }
    m_nRequested = 1;
    m_nRequestEnd = end_time;
    SendDefrost(0);
    SendDefrost(1);
}

void CPntXrDefrost::CancelDefrost() {
    CUtlSemaphore guard(this);
    if (m_nRequested == 0) {
        return;
    }
    m_nRequested = 0;
    m_nRequestEnd = 0;
    // Inside a window the schedule still wants defrosting, so the unit is not told to stop.
    if (m_nInSchedule == 0) {
        SendDefrost(0);
    }
}

int32_t CPntXrDefrost::GetRequestEnd() {
    CUtlSemaphore guard(this);
    return m_nRequestEnd;
}

int32_t CPntXrDefrost::GetDefrostState() {
    CUtlSemaphore guard(this);
    if (!IsCommNormal()) {
        return 0;
    }
    // The request outranks the schedule: 3 or 4 against 1 or 2, the higher number when the unit's
    // bit is set.
    const int32_t high = m_nUnitDefrostBit == 1 ? 1 : 0;
    if (m_nRequested != 0) {
        return 3 + high;
    }
    return m_nInSchedule != 0 ? 1 + high : 0;
}

void CPntXrDefrost::OnTick(int32_t time) {
    CUtlSemaphore guard(this);
    // The end time itself already ends the request, before the frame below is chosen.
    if (m_nRequested != 0 && time >= m_nRequestEnd) {
        m_nRequested = 0;
        m_nRequestEnd = 0;
    }
    m_nInSchedule = IsInDefrostSchedule(m_Schedule, time) ? 1 : 0;
    SendDefrost(m_nRequested != 0 || m_nInSchedule != 0 ? 1 : 0);
}

DefrostP_t CPntXrDefrost::GetSchedule() {
    CUtlSemaphore guard(this);
    return m_Schedule;
}

int32_t CPntXrDefrost::GetUnitDefrostBit() {
    CUtlSemaphore guard(this);
    return m_nUnitDefrostBit;
}

RecordParts CPntXrDefrost::Parts() {
    // The parts refer to the point's own members, so they must not outlive it.
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.Keep(kDefrostP, m_Schedule);
    return parts;
}

void CPntXrDefrost::SendDefrost(int32_t on) {
    CUtlSemaphore guard(this);
    uint8_t frame[11];
    BuildXrFrameHeader(frame, *this, kXrDefrost);
    // Bit 0x02 is set either way, giving 0x03 for on and 0x02 for off.
    frame[7] = static_cast<uint8_t>(0x02 | (on != 0 ? 0x01 : 0x00));
    SendXrPointFrame(*this, frame);
}

bool CPntXrDefrostLocal::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    return AddToManager();
}
