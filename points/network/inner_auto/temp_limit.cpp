// The temperature limit: a unit that is off is started in cooling above the
// upper limit and in heating below the lower one, and switched off again
// once the room is back inside the band.
#include "foundation/framework/semaphore.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/inner/pnt_xr_inner.h"

namespace {

// Starts and stops a unit by two room limits, with one count that spaces the actions.
// CheckTempLimit is the periodic step: while the limit is active it looks for the room's return,
// otherwise for a reason to start. StartTempLimit posts the mode and then the on request, and
// marks the limit active.
constexpr int32_t kTempLimitWait = 5;

}  // namespace

bool CPntXrInnerLocal::StartTempLimit(float upper, float lower, float room) {
    CUtlSemaphore guard(this);
    if (GetOnOff() != 0 || IsSetbackActive()) {
        return false;
    }
    int32_t mode = 0;
    // A room exactly at a limit, or a NaN, starts nothing.
    if (room > upper) {
        mode = 4;
    } else if (room < lower) {
        mode = 2;
    } else {
        return false;
    }
    RequestOwnMode(mode, kSrcTempLimit);
    // The mark is down while the on request is posted and set again after it. The stored flag is
    // written only if the limit was not active before.
    const int32_t was_active = m_Auto.temp_limit_active;
    m_Auto.temp_limit_active = 0;
    RequestOwnOnOff(1, kSrcTempLimit);
    m_Auto.temp_limit_active = 1;
    if (was_active == 0) {
        SaveTempLimitFlag();
    }
    m_Auto.temp_limit_count = kTempLimitWait;
    return true;
}

void CPntXrInnerLocal::CheckTempLimit(float upper, float lower, float hysteresis) {
    CUtlSemaphore guard(this);
    if (!IsCommNormal() || m_nRoomValid != 1) {
        return;
    }
    const float room = m_fRoomValue;
    const XrPollBlock block = GetPollBlock();
    const int32_t mode = DecodeXrMode(block, this);
    const float set_point = GetXrPollSetPoint(this, block);
    int32_t& count = m_Auto.temp_limit_count;
    if (m_Auto.temp_limit_active == 1) {
        // In cooling with an upper limit of 30.0 and a hysteresis of 1.0, the room is back below
        // 29.0 or below the set point.
        const bool back = (mode == 2 && (room > lower + hysteresis || room > set_point)) ||
                          (mode == 4 && (room < upper - hysteresis || room < set_point));
        if (count == 0 && back) {
            // After a start the count is 5: five checks run it down and the sixth may switch off.
            // A unit still off and outside the limits is started again, which resets the count.
            RequestOwnOnOff(0, kSrcTempLimit);
        } else if (!StartTempLimit(upper, lower, room) && count > 0) {
            --count;
        }
        return;
    }
    // A start here would undo the hold of the heating optimisation.
    if (m_Auto.heat_opt_active != 0) {
        return;
    }
    if (count > 0) {
        --count;
    } else {
        StartTempLimit(upper, lower, room);
    }
}

void CPntXrInnerLocal::EndTempLimit() {
    CUtlSemaphore guard(this);
    m_Auto.temp_limit_count = 0;
    if (m_Auto.temp_limit_active == 1 && IsCommNormal()) {
        RequestOwnOnOff(0, kSrcTempLimit);
    }
}

void CPntXrInnerLocal::ClearTempLimitCount() {
    CUtlSemaphore guard(this);
    m_Auto.temp_limit_count = 0;
}
