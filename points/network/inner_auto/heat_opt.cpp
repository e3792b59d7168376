// The heating optimisation: a heating unit whose room is warmer than its
// set point by more than the threshold is held off until the room has
// cooled below the set point by the threshold, or the mode leaves heating.
#include "foundation/framework/semaphore.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/inner/pnt_xr_inner.h"

void CPntXrInnerLocal::CheckHeatOpt(float threshold) {
    CUtlSemaphore guard(this);
    if (m_Config.heat_opt_enable == 0 || !IsCommNormal() || m_nRoomValid != 1) {
        return;
    }
    const float room = m_fRoomValue;
    const XrPollBlock block = GetPollBlock();
    const int32_t mode = DecodeXrMode(block, this);
    const float set_point = GetXrPollSetPoint(this, block);
    const bool too_warm =
        room > set_point + threshold && GetOnOff() == 1 && m_Auto.setback_state != 5;
    int32_t& active = m_Auto.heat_opt_active;
    if (active == 0) {
        if (m_Auto.temp_limit_active == 0 && mode == 2 && too_warm) {
            RequestOwnOnOff(0, kSrcHeatOpt);
            active = 1;
            SaveHeatOptFlag();
        }
        return;
    }
    if (mode != 2) {
        if (GetOnOff() == 0) {
            m_bKeepTeTime = true;
            RequestOwnOnOff(1, kSrcHeatOpt);
            m_bKeepTeTime = false;
        }
        active = 0;
        SaveHeatOptFlag();
        return;
    }
    if (too_warm) {
        active = 0;
        RequestOwnOnOff(0, kSrcHeatOpt);
        active = 1;
    } else if (room < set_point - threshold) {
        RequestOwnOnOff(1, kSrcHeatOpt);
        active = 0;
        SaveHeatOptFlag();
    }
}

void CPntXrInnerLocal::SetHeatOptEnabled(int32_t enable) {
    CUtlSemaphore guard(this);
    if (enable == m_Config.heat_opt_enable) {
        return;
    }
    if (enable == 0 && m_Auto.heat_opt_active != 0) {
        RequestOwnOnOff(1, kSrcHeatOpt);
        m_Auto.heat_opt_active = 0;
        SaveHeatOptFlag();
    }
    m_Config.heat_opt_enable = enable;
}
