// The watches of the showcase: the communication, the temperature against
// its two limits with their delays, and the length of a defrost.
#include "foundation/framework/semaphore.h"
#include "points/core/point_clock.h"
#include "points/io/showcase/showcase.h"
#include "points/io/showcase/showcase_event.h"
#include "points/kind/point_timer.h"

namespace {

// The two temperature alarms share one watch that holds at most one of them; this mask keeps the
// defrost bit out of its decisions.
constexpr int32_t kTempAlarms = kShowcaseAlarmHigh | kShowcaseAlarmLow;

// A delay runs for its setting's periods (the temperature delays are set in
// tenths of a period); it stays as it is while it runs.  True when it ran
// out at once (nothing to wait for).
bool StartDelay(int32_t& timer, int32_t& count, int32_t periods) {
    // A running delay is not restarted. Otherwise measurements arriving faster than the period
    // would push the alarm back without end.
    if (IsPointTimerArmed(timer)) {
        return false;
    }
    count = periods;
    if (count > 0) {
        ArmPointTimer(timer);
        return false;
    }
    // Zero or fewer periods leave the timer unarmed, and the caller raises the alarm itself.
    return true;
}

// A delay's period ended: true when it has run out (the timer stays armed
// for the watch to see), else it runs for the next period.
bool CountDown(int32_t& timer, int32_t& count) {
    // The count drops before it is tested, so a delay of n periods takes n firings: 2 becomes 1
    // and runs on, then 0 and is due.
    --count;
    if (count <= 0) {
        return true;
    }
    ArmPointTimer(timer);
    return false;
}

}  // namespace

void CPntShowcaseLocal::OnTimer(int32_t id) {
    // The watches called below take the same lock again, for instance in OnCommState, so it must
    // allow its holder to re-enter.
    CUtlSemaphore guard(this);
    if (IsPointTimer(m_nCommTimer, id)) {
        WatchComm(1);
    } else if (IsPointTimer(m_nHighDelay, id)) {
        if (CountDown(m_nHighDelay, m_nHighCount)) {
            WatchTemperature(0, 1);
        }
    } else if (IsPointTimer(m_nLowDelay, id)) {
        if (CountDown(m_nLowDelay, m_nLowCount)) {
            WatchTemperature(0, 1);
        }
    } else if (IsPointTimer(m_nDefrostDelay, id)) {
        if (CountDown(m_nDefrostDelay, m_nDefrostCount)) {
            WatchDefrost(0, 1);
        }
    }
}

void CPntShowcaseLocal::SetShowcaseP(const ShowcaseP_t& values) {
    CUtlSemaphore guard(this);
    CPntShowcase::SetShowcaseP(values);
    // With both arguments 0 a watch ends its alarm and stops its delay, whatever the new values
    // are. The next measurement judges afresh under the new settings.
    WatchDefrost(0, 0);
    WatchTemperature(0, 0);
}

void CPntShowcaseLocal::SetWatchSettings(const ShowcaseAiWatchP_t& settings) {
    CUtlSemaphore guard(this);
    CPntShowcase::SetWatchSettings(settings);
    // Only the temperature limits and switches changed, so a defrost alarm or its delay is left
    // running.
    WatchTemperature(0, 0);
}

void CPntShowcaseLocal::OnMeasurement(float temperature, int32_t defrost) {
    CUtlSemaphore guard(this);
    m_fTemperature = temperature;
    m_nDefrost = defrost;
    // The values are stored first because the watches read them from the members. The
    // communication is judged before the alarms, so its return is posted ahead of an alarm raised
    // by the same measurement.
    WatchComm(0);
    WatchTemperature(1, 0);
    WatchDefrost(1, 0);
}

// A report of 0 means data arrived, 1 that the timer ran out. Data arms the timer each time, so a
// loss needs a whole period without a measurement.
void CPntShowcaseLocal::WatchComm(int32_t report) {
    const CommState state = m_nCommState;
    if (report == 0) {
        ArmPointTimer(m_nCommTimer);
        if (state == CommState::kLost || state == CommState::kNeverReported) {
            OnCommState(CommState::kNormal);
        }
    } else if (report == 1 && (state == CommState::kNormal || state == CommState::kNeverReported)) {
        StopPointTimer(m_nCommTimer);
        OnCommState(CommState::kLost);
    }
}

void CPntShowcaseLocal::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    const CommState previous = m_nCommState;
    if (state == previous) {
        return;
    }
    // The new state is set before the alarms are ended and the event is posted, so those steps
    // already run under it.
    SetCommState(state);
    if (state == CommState::kNormal) {
        ResumeRunCommon();
        // The first contact after the start resumes the run but posts nothing; only a return from
        // the lost state does.
        if (previous == CommState::kLost) {
            PostEvent(kShowcaseEventComm, 0);
        }
        return;
    }
    // Without data no alarm can be judged, so both watches are cleared, and their end events go
    // out before the loss itself.
    WatchDefrost(0, 0);
    WatchTemperature(0, 0);
    PostEvent(kShowcaseEventComm, 1);
}

// A flag of 1 marks a new measurement and an expiry of 1 a delay that ran out; 0 for both clears
// the watch. The branches only choose the wanted alarm, and a difference from the present one is
// handed to OnTempAlarmChange.
void CPntShowcaseLocal::WatchTemperature(int32_t flag, int32_t expiry) {
    const float t = m_fTemperature;
    const float high = m_Watch.high_limit.GetFloat();
    const float low = m_Watch.low_limit.GetFloat();
    const int32_t alarms = m_nAlarmFlags & kTempAlarms;
    int32_t state = 0;
    if (alarms != 0 && flag == 0) {
        state = 0;
    } else if (alarms == kShowcaseAlarmLow && flag == 1) {
        state = t >= low ? 0 : alarms;
    } else if (alarms != 0 && flag == 1) {
        state = t <= high ? 0 : alarms;
    } else if (alarms == 0 && expiry == 1) {
        // CountDown leaves the expired timer armed with its count at 0, which is how the low delay
        // is told from the high one. Stopping it earlier would turn a low alarm into a high one.
        if (IsPointTimerArmed(m_nLowDelay) && m_nLowCount <= 0) {
            state = kShowcaseAlarmLow;
            StopPointTimer(m_nLowDelay);
        } else {
            state = kShowcaseAlarmHigh;
            StopPointTimer(m_nHighDelay);
        }
    } else if (alarms == 0 && flag == 1 && m_ShowcaseP.temp_watch != 0) {
        if (t < low && m_Watch.low_switch != 0) {
            if (StartDelay(m_nLowDelay, m_nLowCount, m_Watch.low_delay / 10)) {
                state = kShowcaseAlarmLow;
            }
        } else {
            // Once the temperature is back at the limit the delay is dropped, and the next
            // crossing waits the full time again.
            StopPointTimer(m_nLowDelay);
        }
        // This side comes second on purpose: when both alarms are due at once, high overwrites
        // low.
        if (t > high && m_Watch.high_switch != 0) {
            if (StartDelay(m_nHighDelay, m_nHighCount, m_Watch.high_delay / 10)) {
                state = kShowcaseAlarmHigh;
            }
        } else {
            StopPointTimer(m_nHighDelay);
        }
    } else {
        StopPointTimer(m_nHighDelay);
        StopPointTimer(m_nLowDelay);
    }
    if (state != alarms) {
        OnTempAlarmChange(alarms, state);
    }
}

void CPntShowcaseLocal::OnTempAlarmChange(int32_t old_state, int32_t new_state) {
    CUtlSemaphore guard(this);
    int32_t state = new_state;
    // The switches are applied once more here, so an alarm wanted by an expired delay is masked
    // out if its watch is off. The state may then equal the old one, and nothing is posted.
    if (m_ShowcaseP.temp_watch == 0 || m_Watch.low_switch == 0) {
        state &= ~kShowcaseAlarmLow;
    }
    if (m_ShowcaseP.temp_watch == 0 || m_Watch.high_switch == 0) {
        state &= ~kShowcaseAlarmHigh;
    }
    if (old_state == state) {
        return;
    }
    TakeAlarmFlags((m_nAlarmFlags & ~kTempAlarms) | (state & kTempAlarms));
    if ((state & kShowcaseAlarmHigh) != 0) {
        PostEvent(kShowcaseEventHigh, 1);
    } else if ((state & kShowcaseAlarmLow) != 0) {
        PostEvent(kShowcaseEventLow, 1);
    } else {
        // The new state no longer tells which alarm ended, so the kind of the end event is taken
        // from the old one.
        PostEvent((old_state & kShowcaseAlarmHigh) != 0 ? kShowcaseEventHigh : kShowcaseEventLow,
                  0);
    }
}

void CPntShowcaseLocal::WatchDefrost(int32_t flag, int32_t expiry) {
    const int32_t alarm = m_nAlarmFlags & kShowcaseAlarmDefrost;
    const int32_t defrost = m_nDefrost;
    int32_t state = 0;
    if (alarm != 0) {
        // The alarm holds only when a new measurement still reports defrosting; a call with flag 0
        // ends it.
        state = flag == 1 && defrost != 0 ? alarm : 0;
    } else if (expiry == 1) {
        state = kShowcaseAlarmDefrost;
        // CountDown left this timer armed, so it is stopped here; a later delay could not start
        // while it looked as if it were running.
        StopPointTimer(m_nDefrostDelay);
    } else if (flag == 1 && m_ShowcaseP.defrost_watch != 0 && defrost != 0) {
        // Unlike the temperature delays, this setting is in whole periods: 3 means three firings.
        if (StartDelay(m_nDefrostDelay, m_nDefrostCount, m_ShowcaseP.defrost_delay)) {
            state = kShowcaseAlarmDefrost;
        }
    } else {
        StopPointTimer(m_nDefrostDelay);
    }
    if (state != alarm) {
        OnDefrostAlarmChange(alarm, state);
    }
}

void CPntShowcaseLocal::OnDefrostAlarmChange(int32_t old_state, int32_t new_state) {
    CUtlSemaphore guard(this);
    int32_t state = new_state;
    if (m_ShowcaseP.defrost_watch == 0) {
        state &= ~kShowcaseAlarmDefrost;
    }
    if (old_state == state) {
        return;
    }
    // Only the defrost bit is exchanged, so a temperature alarm that is on at the same time stays.
    TakeAlarmFlags((m_nAlarmFlags & ~kShowcaseAlarmDefrost) | (state & kShowcaseAlarmDefrost));
    PostEvent(kShowcaseEventDefrost, (state & kShowcaseAlarmDefrost) != 0 ? 1 : 0);
}

void CPntShowcaseLocal::TakeAlarmFlags(int32_t flags) {
    m_nAlarmFlags = flags;
    // The code follows all the flags together: when one alarm ends while another is on, it stays
    // 1.
    SetErrorCode(flags != 0 ? 1 : 0);
}

void CPntShowcaseLocal::PostEvent(int32_t kind, int32_t value) {
    const ShowcaseEvent_t event{PointNow(), m_PCom.mgmtpt_id, kind, value};
    PostShowcaseEvent(&event);
}
