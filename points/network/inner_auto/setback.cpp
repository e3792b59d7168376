// The setback: a unit switched off by its schedule is kept inside a wider
// band around its set point, started when the room leaves the band and
// stopped again once it is back.  The state follows the unit's on/off after
// each poll and after each on/off request:
//   1, 3 on outside setback; 2, 4 off outside setback;
//   5 running under setback; 6 off under setback.
#include <algorithm>
#include <cmath>

#include "foundation/framework/semaphore.h"
#include "foundation/time/temp_convert.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/unit_common/unit_ms_clock.h"
#include "points/network/unit_common/unit_options.h"

namespace {

// Keeps the setback state in step with the unit and posts the on/off requests that hold the room
// in the band. UpdateSetbackAfterPoll and AfterOnOffRequest move the state by what the unit
// reports and what is asked of it, and StartSetback enters setback directly. OnSetbackTick
// compares the room with the band and only posts requests; the state follows at a later poll.
// These methods call each other with the lock held, so it has to be re-entrant.
constexpr int64_t kRecentMs = 600000;
constexpr int32_t kSetbackDelayTicks = 5;
constexpr float kBandTolerance = 0.1f;

bool Within(float a, float b) {
    return std::fabs(a - b) <= kBandTolerance;
}

}  // namespace

bool CPntXrInnerLocal::IsSetbackActive() {
    CUtlSemaphore guard(this);
    return m_Auto.setback_state == 5 || m_Auto.setback_state == 6;
}

// A kept time of 0 means no command, even when the clock itself reads 0. A time ahead of the clock
// is not recent either. At 1000000 ms, a command kept at 900000 is recent and one at 300000, 700
// seconds old, is not.
bool CPntXrInnerLocal::IsRecentExec() {
    const int64_t kept = m_Auto.last_exec_ms;
    const int64_t age = XrNowMs() - kept;
    return kept != 0 && age >= 0 && age <= kRecentMs;
}

// An on/off value other than 0 or 1 leaves the state unchanged.
void CPntXrInnerLocal::UpdateSetbackAfterPoll() {
    CUtlSemaphore guard(this);
    int32_t& state = m_Auto.setback_state;
    const int32_t on_off = GetOnOff();
    if (on_off == 0) {
        if (state == 1 || state == 3) {
            // Going off without a recent command is taken as the schedule's doing and enters
            // setback; after a recent command the unit is simply off.
            if (!IsRecentExec() && XrOptionSetback()) {
                state = 6;
                m_Auto.setback_kind = 1;
            } else {
                state = 2;
            }
        } else if (state == 0) {
            state = 2;
        } else if (state == 5) {
            state = 6;
        }
    } else if (on_off == 1) {
        if (state >= 0 && state <= 2) {
            state = 1;
        } else if (state == 3 || state == 4) {
            state = 3;
        } else if (state == 6) {
            // Here a recent command means that setback's own start has taken effect. Without one
            // the unit was switched on from elsewhere, and setback ends.
            if (IsRecentExec()) {
                state = 5;
                m_Auto.setback_count = 0;
            } else {
                state = 3;
            }
        }
    }
}

// The setback update after a posted on/off request.
void CPntXrInnerLocal::AfterOnOffRequest(int32_t on_off, const OpSource_t& source) {
    CUtlSemaphore guard(this);
    int32_t& state = m_Auto.setback_state;
    if (on_off == 1) {
        // An on request from elsewhere takes the unit out of setback: 6 becomes 4, and the poll
        // that finds the unit on makes it 3.
        state = state == 5 ? 3 : (state == 6 ? 4 : state);
        return;
    }
    switch (state) {
        case 3:
            // The timer extension's off leads into setback: 5 becomes 6 once a poll finds the unit
            // off.
            if (source.kind == kSrcTimerExt && XrOptionSetback()) {
                state = 5;
                m_Auto.setback_count = 0;
            } else {
                state = 1;
            }
            break;
        case 4:
            state = 2;
            break;
        case 5:
            state = 1;
            break;
        case 6:
            state = 2;
            break;
        default:
            break;
    }
}

// Setback's own requests must leave the state alone: put through AfterOnOffRequest, the off posted
// by StartSetback would turn 5 into 1 and 6 into 2.
void CPntXrInnerLocal::RequestSetbackOnOff(int32_t on, int32_t code) {
    CUtlSemaphore guard(this);
    PostOnOffRequest(on, code, OwnSource(kSrcSetback));
}

void CPntXrInnerLocal::StartSetback(int32_t kind, int32_t code, const OpSource_t& source) {
    CUtlSemaphore guard(this);
    if (!IsOperable(&source) || IsEmgStopOn() || !XrOptionSetback()) {
        return;
    }
    int32_t& state = m_Auto.setback_state;
    if (state == 1 || state == 3) {
        state = 5;
        m_Auto.setback_count = 0;
        RequestSetbackOnOff(0, code);
    } else if (state == 2 || state == 4) {
        state = 6;
        // The off is posted even though the unit already counts as off.
        RequestSetbackOnOff(0, code);
    } else if (state == 5 && kind != m_Auto.setback_kind) {
        RequestSetbackOnOff(0, code);
    }
    m_Auto.setback_kind = kind;
}

// Puts the count just past the delay, so the next tick may stop the unit if the room is back.
void CPntXrInnerLocal::ExpireSetbackDelay() {
    CUtlSemaphore guard(this);
    m_Auto.setback_count = kSetbackDelayTicks + 1;
}

void CPntXrInnerLocal::OnSetbackTick(const XrSetbackBand_t& band) {
    CUtlSemaphore guard(this);
    int32_t& state = m_Auto.setback_state;
    // Counted before the checks below, so the delay also runs while the room value or the poll is
    // not valid.
    if (state == 5) {
        m_Auto.setback_count =
            m_Auto.setback_count < INT32_MAX ? m_Auto.setback_count + 1 : INT32_MAX;
    }
    if ((state != 5 && state != 6) || m_nRoomValid != 1 || IsPollValid() != 1) {
        return;
    }
    const int32_t side = DecodeXrHeatCool(GetPollBlock());
    if (side != 2 && side != 4) {
        return;
    }
    const bool heating = side == 2;
    const int32_t kind = m_Auto.setback_kind == 2 ? 1 : 0;
    const float offset = band.offsets[kind][heating ? 1 : 0];
    const float set_point = AdjustTemperatureForUserUnit(GetXrPollSetPoint(this, GetPollBlock()));
    const float room = m_fRoomValue;
    if (state == 5) {
        bool back = false;
        if (heating) {
            const float edge = std::min(set_point, set_point - offset + band.heating_hysteresis);
            back = room >= edge || Within(room, edge);
        } else {
            // With a set point of 26.0, an offset of 3.0 and a hysteresis of 1.0, cooling starts
            // at 29.0 and stops at 28.0, each within 0.1. The maximum keeps the stop from falling
            // below the set point when the hysteresis is larger than the offset.
            const float edge = std::max(set_point, set_point + offset - band.cooling_hysteresis);
            back = room <= edge || Within(room, edge);
        }
        if (back && m_Auto.setback_count > kSetbackDelayTicks) {
            RequestSetbackOnOff(0, 0);
        }
        return;
    }
    const float edge = heating ? set_point - offset : set_point + offset;
    const bool left =
        heating ? (room <= edge || Within(room, edge)) : (room >= edge || Within(room, edge));
    // The request is repeated on each tick that finds the room outside until the state leaves 6.
    if (left) {
        RequestSetbackOnOff(1, 0);
    }
}
