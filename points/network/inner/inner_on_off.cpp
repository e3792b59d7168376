// The on/off commands of an indoor-type unit: the request stage, which
// checks the point and posts to the operation task, and the execute stage,
// which sends the unit command frame (the Proxy form: the proxy message).
#include "foundation/framework/semaphore.h"
#include "points/core/point_clock.h"
#include "points/core/requests/op_requests.h"
#include "points/core/requests/proxy_messages.h"
#include "points/kind/on_off_watch.h"
#include "points/network/codec/xr_frame_codec.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/unit_common/unit_ms_clock.h"

namespace {

void FillOnOff(std::span<uint8_t, 27> frame, int32_t on_off) {
    EncodeXrOnOff(frame, on_off);
}

}  // namespace

void CPntXrInner::RememberOnOffSource(int32_t on_off, const OpSource_t& source) {
    CUtlSemaphore guard(this);
    m_LastOnOff = XrOnOffCommand_t{PointNow(), on_off, source};
}

void CPntXrInner::ArmFailureTimer(int32_t on_off) {
    COnOffWatch::ArmAnswerBack(*this, on_off);
}

// ---- Local ----

void CPntXrInnerLocal::RequestOnOff(int32_t on_off, int32_t code) {
    CUtlSemaphore guard(this);
    const OpSource_t source;
    RequestOnOffFrom(on_off, code, &source);
}

bool CPntXrInnerLocal::RequestOnOffOnly(int32_t on_off, int32_t code, const OpSource_t& source) {
    CUtlSemaphore guard(this);
    if (on_off == 1 && !m_bKeepTeTime) {
        m_Auto.te_time = 0;
    }
    if (on_off == 0) {
        ClearHeatOptActive();
    }
    ClearTempLimitActive();
    if (!IsOperable(&source) || !CheckInterlock(m_Wat) || (IsEmgStopOn() && on_off == 1)) {
        return false;
    }
    COnOffWatch::TakeRequest(*this, on_off == 1 ? 1 : 0);
    ReqPointOnOff(m_PCom.mgmtpt_id, source, on_off, code, NextRequestSeq());
    return true;
}

void CPntXrInnerLocal::RequestOnOffFrom(int32_t on_off, int32_t code, const OpSource_t* source) {
    CUtlSemaphore guard(this);
    const OpSource_t given = source != nullptr ? *source : OpSource_t{};
    if (RequestOnOffOnly(on_off, code, given)) {
        UpdateSetbackAfterRequest(on_off, given);
    }
}

void CPntXrInnerLocal::ExecOnOff(int32_t on_off, int32_t sequence) {
    CUtlSemaphore guard(this);
    const OpSource_t source;
    ExecOnOffFrom(on_off, sequence, &source);
}

void CPntXrInnerLocal::ExecOnOffFrom(int32_t on_off, int32_t sequence, const OpSource_t* source) {
    CUtlSemaphore guard(this);
    const OpSource_t given = source != nullptr ? *source : OpSource_t{};
    if (sequence != GetRequestSeq() || !IsOperable(&given) || !CheckInterlock(m_Wat)) {
        return;
    }
    const bool stop = IsEmgStopOn();
    if (stop && on_off == 1) {
        return;
    }
    if (IsInhibited() == 1) {
        m_nCommandedOnOff = on_off;
    } else {
        if (SendUnitFrame(FillOnOff, stop ? 0 : on_off) != 0) {
            return;
        }
        m_nCommandedOnOff = on_off;
    }
    ArmFailureTimer(on_off);
    RememberOnOffSource(on_off, given);
    m_Auto.last_exec_ms = XrNowMs();
}

// ---- Proxy ----

void CPntXrInnerProxy::ExecOnOffFrom(int32_t on_off, int32_t sequence, const OpSource_t* source) {
    CUtlSemaphore guard(this);
    const OpSource_t given = source != nullptr ? *source : OpSource_t{};
    if (sequence != GetRequestSeq() || !IsOperable(&given) || !CheckInterlock(m_Wat)) {
        return;
    }
    if (IsEmgStopOn() && on_off == 1) {
        return;
    }
    PostProxyOnOff(m_PCom.mira_no, m_PCom.mgmtpt_id, on_off);
    m_nCommandedOnOff = on_off;
    ArmFailureTimer(on_off);
    RememberOnOffSource(on_off, given);
}

