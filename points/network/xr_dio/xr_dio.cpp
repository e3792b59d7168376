// The network contact output's kind: what its three forms share.
#include "points/network/xr_dio/xr_dio.h"

#include "foundation/framework/semaphore.h"
#include "points/core/pnt_manager.h"
#include "points/kind/point_timer.h"
#include "points/network/codec/xr_frame_codec.h"
#include "points/network/port/xr_frame.h"
#include "points/network/xr_link/xr_mgmt_point.h"

CPntXrDio::CPntXrDio() {
    m_Lim = Lim_t{0, 0};
    m_Wat = Wat_t{4, 10, 0, 0, 0, 0, 0, 0};
}

void CPntXrDio::RegisterPortIndex() {
    CUtlSemaphore guard(this);
    CPntManager::getObj()->IndexXrPoint(this);
}

int32_t CPntXrDio::IsOnOffControl() {
    return 1;
}

int32_t CPntXrDio::GetType() {
    CUtlSemaphore guard(this);
    return kTypeXrDio;
}

void CPntXrDio::WriteMgmtPointXml(CNcXmlBuf* buffer) {
    CUtlSemaphore guard(this);
    // Sub-type 4 is passed on as 1 and 5 as 2; any other value, such as the ordinary 0, is passed
    // as 0.
    int32_t sub_type = 0;
    if (m_Values.sub_type == kXrDioLockOutput) {
        sub_type = 1;
    } else if (m_Values.sub_type == kXrDioInvertedLock) {
        sub_type = 2;
    }
    WriteXrMgmtPointXml(*this, buffer, sub_type, 0);
}

void CPntXrDio::RequestRepeat(int32_t mode, int32_t seconds) {
    CUtlSemaphore guard(this);
    // SetRepeat takes the point's lock again, so the guard has to nest on one thread.
    SetRepeat(mode, seconds);
}

int32_t CPntXrDio::GetRepeatMode() {
    CUtlSemaphore guard(this);
    return m_Values.repeat_mode;
}

int32_t CPntXrDio::GetRepeatInterval() {
    CUtlSemaphore guard(this);
    return m_Values.repeat_interval;
}

int32_t CPntXrDio::GetSubType() {
    CUtlSemaphore guard(this);
    return m_Values.sub_type;
}

int32_t CPntXrDio::GetRestoreValue() {
    CUtlSemaphore guard(this);
    return m_Values.restore_value;
}

int32_t CPntXrDio::GetRestoreTarget() {
    CUtlSemaphore guard(this);
    return m_nRestoreTarget;
}

uint8_t CPntXrDio::GetRecordFlag() {
    CUtlSemaphore guard(this);
    return m_byRecordFlag;
}

Rep_t CPntXrDio::GetRep() {
    CUtlSemaphore guard(this);
    return m_Counter.GetRep();
}

int32_t CPntXrDio::GetStopRetryTimerId() {
    CUtlSemaphore guard(this);
    return m_nStopRetryTimer;
}

RecordParts CPntXrDio::Parts() {
    // The parts hold addresses of this point's own members, so they must not outlive the point.
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.rep = &m_Counter.GetRep();
    parts.lim = &m_Lim;
    parts.wat = &m_Wat;
    parts.values = &m_Values;
    parts.index = &m_nDailyIndex;
    parts.daily = &m_DailyData;
    parts.ring = &m_pTrendRing;
    parts.record_flag = &m_byRecordFlag;
    return parts;
}

bool CPntXrDio::IsLockOutput() const {
    return m_Values.sub_type == kXrDioLockOutput || m_Values.sub_type == kXrDioInvertedLock;
}

int32_t CPntXrDio::SendOnOffFrame(int32_t on) {
    CUtlSemaphore guard(this);
    uint8_t frame[kXrUnitFrameSize];
    BuildXrUnitFrame(frame, *this);
    // The stop is tested before the inversion, so while it is active the frame carries 0 for every
    // sub-type. Otherwise sub-type 5 swaps the value: on = 1 sends 0 and on = 0 sends 1.
    if (IsEmgStopActive()) {
        EncodeXrOnOff(frame, 0);
    } else {
        EncodeXrOnOff(frame, IsInverted() ? (on == 1 ? 0 : 1) : on);
    }
    return SendXrPointFrame(*this, frame);
}

void CPntXrDio::HoldOffForStop(int32_t active) {
    CUtlSemaphore guard(this);
    if (active == 1) {
        // RequestOnOff may refuse and returns no result, so the timer is armed either way. Each
        // time it fires, OnTimer requests off again, until a call with a value other than 1 stops
        // it.
        RequestOnOff(0, 0);
        ArmPointTimer(m_nStopRetryTimer);
    } else {
        StopPointTimer(m_nStopRetryTimer);
    }
}
