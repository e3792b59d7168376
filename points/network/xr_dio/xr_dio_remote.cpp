// The Remote contact output ("XrDio-R"): the sub unit's side of an output
// that the main unit shows as a Proxy output.  It ignores sub-types,
// interlocks and operation locks, keeps no run time and records nothing of
// the commands it sends.
#include "foundation/framework/semaphore.h"
#include "points/core/requests/op_requests.h"
#include "points/kind/point_timer.h"
#include "points/network/xr_dio/xr_digital_poll.h"
#include "points/network/xr_dio/xr_dio.h"

bool CPntXrDioRemote::AfterLoad(int32_t /*periodic*/) {
    return AddToManager();
}

void CPntXrDioRemote::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
    NotifyState();
}

void CPntXrDioRemote::RequestOnOff(int32_t on_off, int32_t code) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr) || (on_off == 1 && IsEmgStopActive())) {
        return;
    }
    ReqPointOnOff(m_PCom.mgmtpt_id, kPointRequestSource, on_off, code, NextRequestSeq());
}

int32_t CPntXrDioRemote::GetOnOff() {
    CUtlSemaphore guard(this);
    if (!IsCommNormal()) {
        return 2;
    }
    return XrDigitalContact(*this, GetPollBlock(), IsInverted());
}

void CPntXrDioRemote::AddRunTime(int32_t /*seconds*/) {
    CUtlSemaphore guard(this);
}

void CPntXrDioRemote::OnEmgStop(int32_t active) {
    CUtlSemaphore guard(this);
    HoldOffForStop(active);
}

void CPntXrDioRemote::ExecOnOff(int32_t on_off, int32_t sequence) {
    CUtlSemaphore guard(this);
    if (sequence != GetRequestSeq() || !IsOperable(nullptr) || (on_off == 1 && IsEmgStopActive())) {
        return;
    }
    SendOnOffFrame(on_off);
}

void CPntXrDioRemote::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    // The stop-retry timer stays armed while the stop holds.
    if (IsPointTimer(m_nStopRetryTimer, id)) {
        RequestOnOff(0, 0);
    }
}

void CPntXrDioRemote::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    SetCommState(state);
    NotifyState();
}

void CPntXrDioRemote::SetPollStatus(XrPollBlock block) {
    CPntXrAbst::SetPollStatus(block);
}

void CPntXrDioRemote::RequestRepeat(int32_t /*mode*/, int32_t /*seconds*/) {}

void CPntXrDioRemote::SetRepeat(int32_t /*mode*/, int32_t /*seconds*/) {}

int32_t CPntXrDioRemote::GetRepeatMode() {
    return 0;
}

int32_t CPntXrDioRemote::GetRepeatInterval() {
    return 180;
}
