// The commands of a desiccant ventilator: the refresh frame, the start, the
// emergency stop, the operation in its two stages, and the unit's own
// setting, value command and extended setting.
#include <cstring>

#include "foundation/framework/semaphore.h"
#include "points/core/requests/op_requests.h"
#include "points/kind/point_timer.h"
#include "points/network/arvena/pnt_xr_arvena.h"
#include "points/network/port/xr_frame.h"

namespace {

constexpr int32_t kRkkByte = 15;
constexpr int32_t kUByte = 25;
constexpr int32_t kVWByte = 26;

}  // namespace

void CPntXrArvena::SendArvenaRefresh() {
    CUtlSemaphore guard(this);
    if (IsInhibited() == 0 && IsCommNormal()) {
        SendRefreshFrame();
    }
}

// ---- Start, emergency stop, timers ----

void CPntXrArvenaLocal::PowerUp(int32_t /*flag*/) {}

void CPntXrArvenaLocal::StartKindRun() {
    // The unit has no start of its own: one whose communication came first
    // keeps its run state.
}

// The stop and its timer as the ventilator's; the release's frame goes
// only to a unit that is not inhibited and in communication.
void CPntXrArvenaLocal::OnEmgStop(int32_t active) {
    HoldOffDuringEmgStop(active);
}

void CPntXrArvenaLocal::OnTimer(int32_t id) {
    RepeatEmgStopOff(id);
}

int32_t CPntXrArvenaLocal::SetOperationLock(int32_t value) {
    return LockOff(value);
}

int32_t CPntXrArvenaLocal::GetAlarmSetting(int32_t /*bit*/) {
    return 0;
}

void CPntXrArvenaLocal::ResendOutput() {
    SendArvenaRefresh();
}

void CPntXrArvenaLocal::RefreshState() {
    CUtlSemaphore guard(this);
    SendArvenaRefresh();
    ReportOnOffChange(GetOnOff());
}

// ---- Operations ----

// Neither set-point limits nor the setback value 2 are acted on.
void CPntXrArvenaLocal::RequestOperation(const XrInnerOperation_t& operation,
                                         const OpSource_t& source) {
    RequestVentStyleOperation(operation, source, false);
}

void CPntXrArvenaLocal::RequestOperationDefault(const XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    RequestOperation(operation, OpSource_t{});
}

// The default execute stage is a request, as the unit's own controller has it.
void CPntXrArvenaLocal::OperateDefault(const XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    RequestOperation(operation, OpSource_t{});
}

void CPntXrArvenaLocal::Operate(const XrInnerOperation_t& operation, const OpSource_t& source) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr)) {
        return;
    }
    bool rkk_changed = false;
    if (operation.rkk_given[0] == 1 && operation.rkk_value[0] != m_Rkk[0]) {
        uint8_t rkk[3];
        GetRkk(rkk);
        rkk[0] = operation.rkk_value[0];
        SetRkk(rkk);
        rkk_changed = true;
    }
    if (operation.rkk_given[0] == 1 || operation.keep_values_given == 1) {
        SendOperationFrame(operation);
    }
    if (rkk_changed) {
        NoteStatusChange(GetStatusRecord());
    }
    RememberCommandSource(operation, source);
}

// ---- The unit's own setting and commands ----

void CPntXrArvena::RequestSetting(const XrArvenaSetting_t& setting) {
    CUtlSemaphore guard(this);
    uint8_t bytes[kXrArvenaSettingSize];
    std::memcpy(bytes, &setting, sizeof bytes);
    ReqXrArvenaSetting(GetOperationTask(), m_PCom.mgmtpt_id, bytes);
}

void CPntXrArvena::RequestValueCmd(const XrArvenaValueCmd_t& command) {
    CUtlSemaphore guard(this);
    uint8_t bytes[kXrArvenaValueCmdSize];
    std::memcpy(bytes, &command, sizeof bytes);
    ReqXrArvenaValueCmd(GetOperationTask(), m_PCom.mgmtpt_id, bytes);
}

void CPntXrArvena::ExecSetting(const XrArvenaSetting_t& setting) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr)) {
        return;
    }
    uint8_t frame[kXrUnitFrameSize] = {};
    BuildXrUnitFrame(frame, *this);
    bool send = false;
    if (setting.apply_u != 0) {
        frame[kUByte] = XrArvenaUCode(setting.u);
        send = true;
    }
    if (setting.apply_v != 0 || setting.apply_w != 0) {
        const XrArvenaState_t current = GetCurrentSetting();
        const int32_t v = setting.apply_v != 0 ? setting.v : current.v;
        const int32_t w = setting.apply_w != 0 ? setting.w : current.w;
        frame[kVWByte] = XrArvenaVWCode(v, w);
        send = true;
    }
    frame[kRkkByte] = BuildXrRkkByte();
    if (send) {
        SendXrPointFrame(*this, frame);
    }
}

void CPntXrArvena::ExecValueCmd(const XrArvenaValueCmd_t& command) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr)) {
        return;
    }
    uint8_t frame[kXrArvenaValueFrameSize] = {};
    if (BuildXrFrameHeader(frame, *this, kXrArvenaCommand) != 1) {
        return;
    }
    EncodeXrArvenaValueCmd(command, std::span<uint8_t, 4>(frame + 6, 4));
    SendXrPointFrame(*this, frame);
}

void CPntXrArvena::SendExtSetting(const XrArvenaExtSetting_t& setting) {
    CUtlSemaphore guard(this);
    uint8_t frame[kXrArvenaSettingReplySize] = {};
    if (BuildXrFrameHeader(frame, *this, kXrArvenaQuery) == 1) {
        EncodeXrArvenaExtSetting(setting, std::span<uint8_t, 3>(frame + 6, 3));
        SendXrPointFrame(*this, frame);
    }
    m_bySettingReply = 0;
}
