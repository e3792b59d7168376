// The three hot-water-supply kinds: their makers and the frames they send.
#include <array>

#include "foundation/framework/semaphore.h"
#include "foundation/time/utl_time.h"
#include "managers/hws/hws_pnt_manager.h"
#include "managers/hws/mdl_hws_group.h"
#include "managers/hws/points/pnt_xr_hws_post_heater.h"
#include "managers/hws/points/pnt_xr_hws_source.h"
#include "managers/hws/points/pnt_xr_hws_tank.h"
#include "points/network/port/xr_frame.h"
#include "points/network/port/xr_port.h"
#include "points/network/port/xr_port_find.h"

// The downcast holds because the make function in kHwsTankKind creates a CPntXrHwsTank; a null
// result passes through unchanged. The two AddPoint methods below rest on their own rows in the
// same way, so a row and its class must change together.
CPntXrHwsTank* CPntXrHwsTank::AddPoint(int32_t unit, int32_t group_no, int32_t index,
                                       int32_t mode) {
    return static_cast<CPntXrHwsTank*>(AddHwsPoint(kHwsTankKind, unit, group_no, index, mode));
}

CPntXrHwsSource* CPntXrHwsSource::AddPoint(int32_t unit, int32_t group_no, int32_t index,
                                           int32_t mode) {
    return static_cast<CPntXrHwsSource*>(AddHwsPoint(kHwsSourceKind, unit, group_no, index, mode));
}

CPntXrHwsPostHeater* CPntXrHwsPostHeater::AddPoint(int32_t unit, int32_t group_no, int32_t index,
                                                   int32_t mode) {
    return static_cast<CPntXrHwsPostHeater*>(
        AddHwsPoint(kHwsPostHeaterKind, unit, group_no, index, mode));
}

// Sends up to three frames in a fixed order: settings, schedule, source state. Each depends on its
// own header being built, so one that fails does not hold back the others. Without a group only
// the schedule can go out.
void CPntXrHwsTank::SendRestoreFrames() {
    if (!IsOperable()) {
        return;
    }
    CMdlHwsGroup* group = CHwsPntManager::GetHwsGrpByNo(m_PCom.port_no);
    std::array<uint8_t, kHwsTankSettingFrameSize> setting{};
    // The header goes into the zeroed buffer first and the fill adds the command bytes from byte 6
    // on; a result of 0 means there is no frame to send.
    if (BuildXrFrameHeaderAt(setting, m_PCom.port_no, m_PCom.concent_addr, kXrHwsTank25) != 0 &&
        group != nullptr) {
        FillHwsTankSettingFrame(setting, group->GetTankSetting(m_nEquipIndex));
        SendFrame(setting);
    }
    std::array<uint8_t, kHwsScheduleFrameSize> schedule{};
    if (BuildXrFrameHeaderAt(schedule, m_PCom.port_no, m_PCom.concent_addr, kXrHwsTank40) != 0) {
        const CUtlTime now = CUtlTime::Now();
        FillHwsScheduleFrame(schedule, now.GetHour(), now.GetMinute(), m_HourTable1, m_HourTable2);
        SendFrame(schedule);
    }
    std::array<uint8_t, kHwsSourceStateFrameSize> state{};
    if (group != nullptr &&
        BuildXrFrameHeaderAt(state, m_PCom.port_no, m_PCom.concent_addr, kXrHwsGroupState) != 0) {
        // Bytes 1 and 2 of the new header are kept aside and put back, so they hold for this point
        // whatever MakeSourceStateFrame writes there.
        const uint8_t from = state[1];
        const uint8_t to = state[2];
        group->MakeSourceStateFrame(state);
        state[1] = from;
        state[2] = to;
        SendFrame(state);
    }
}

// Stands in for OnFrame, whose status branch this kind never enters because its status_command is
// -1. The lock is taken here since TakeStatusBlock does not take it for the whole copy.
void CPntXrHwsPostHeater::OnStatusFrame(std::span<const uint8_t> frame) {
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    TakeStatusBlock(frame);
}

void CPntXrHwsPostHeater::SendRestoreFrames() {
    if (!IsOperable()) {
        return;
    }
    std::array<uint8_t, kHwsPostHeaterFrameSize> frame{};
    if (BuildXrFrameHeaderAt(frame, m_PCom.port_no, m_PCom.concent_addr, kXrUnitCommand) == 0) {
        return;
    }
    CMdlHwsGroup* group = CHwsPntManager::GetHwsGrpByNo(m_PCom.port_no);
    // Unlike the tank's settings, this frame is sent without a group too, then with a default
    // setting.
    const HwsPostHeaterSetting_t setting =
        group != nullptr ? group->GetPostHeaterSetting(m_nEquipIndex) : HwsPostHeaterSetting_t{};
    CXrPort* port = FindXrPort(m_PCom.mira_no, m_PCom.port_no);
    // A port that is not found counts as having no option. While m_nOpState keeps its initial 0,
    // the setting's group value decides byte 6.
    FillHwsPostHeaterFrame(frame, m_nOpState, setting,
                           port != nullptr && port->GetOptionFlag() != 0);
    SendFrame(frame);
}
