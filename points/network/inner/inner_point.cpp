// The indoor-type unit's answers to the point base and its read access.
#include "foundation/framework/semaphore.h"
#include "foundation/xml/nc_xml_buf.h"
#include "foundation/xml/xml_writers.h"
#include "points/core/pnt_manager.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/codec/xr_value_codec.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/port/xr_port.h"
#include "points/network/unit_common/unit_options.h"
#include "points/network/unit_common/unit_status_decode.h"

int32_t CPntXrInner::GetType() {
    return kTypeXrUnit;
}

int32_t CPntXrInner::GetInnerType() {
    return kInnerIndoor;
}

int32_t CPntXrInner::IsOnOffControl() {
    return 1;
}

void CPntXrInner::RegisterPortIndex() {
    CPntManager::getObj()->IndexXrPoint(this);
}

// The inhibit state is bit 0x10 of byte 22 of the last poll block. Without a valid poll the unit
// counts as not inhibited, so stale bytes never block an operation.
int32_t CPntXrInner::IsInhibited() {
    CUtlSemaphore guard(this);
    return m_nPollValid == 1 && (m_PollBlock[22] & 0x10) != 0 ? 1 : 0;
}

// Adds the inhibit state to the base's check; the request and execute stages both rely on it.
bool CPntXrInner::IsOperable(const OpSource_t* source) {
    CUtlSemaphore guard(this);
    return CPntXrRecordPoint::IsOperable(source) && IsInhibited() == 0;
}

// Gives 2, neither on nor off, while communication is not normal, instead of decoding an old poll
// block.
int32_t CPntXrInner::GetOnOff() {
    CUtlSemaphore guard(this);
    return IsCommNormal() ? GetOnOffFromStatus(this, GetPollBlock()) : 2;
}

// Kind 1 is decoded from the three status bytes 13 to 15 and needs a valid status. Kind 2 is the
// polled set point, which is filled in even when the result is 0, so callers must go by the result
// and not by the value. Any other kind gives 0 and 0.0.
int32_t CPntXrInner::GetValue(int32_t kind, float& value) {
    CUtlSemaphore guard(this);
    value = 0.0f;
    if (kind == 1) {
        if (IsStatus18Valid() != 1) {
            return 0;
        }
        return DecodeXrValue256(std::span<const uint8_t, 3>(m_Status18 + 13, 3), value);
    }
    if (kind == 2) {
        value = GetXrPollSetPoint(this, GetPollBlock());
        return IsCommNormal() && m_nErrorCode == 0 ? 1 : 0;
    }
    return 0;
}

// Bypasses the decoding above and takes the point base's answer.
int32_t CPntXrInnerProxy::GetValue(int32_t kind, float& value) {
    return CMiraPoint::GetValue(kind, value);
}

int32_t CPntXrInner::GetVistraAddress() {
    CUtlSemaphore guard(this);
    return m_Config.vistra_address;
}

void CPntXrInner::WriteMgmtPointXml(CNcXmlBuf* buffer) {
    if (buffer == nullptr) {
        return;
    }
    CUtlSemaphore guard(this);
    const int32_t inner = GetInnerType();
    buffer->StartTag("management-point");
    WriteMgmtPtCommon(buffer);
    // A type outside 1 to 4 is written as 0.
    XmlWriteInt(buffer, "mgmtpt-subtype", inner >= 1 && inner <= 4 ? inner : 0);
    XmlWriteInt(buffer, "vistra-addr", m_Config.vistra_address);
    buffer->EndTag("management-point");
}

// The unit reports its equipment malfunctions itself (from its polled
// status), so the point base's error hooks do nothing.
void CPntXrInner::OnErrorCode(int32_t /*code*/) {}

void CPntXrInner::ReportEquipMalfunc(int32_t /*code*/) {}

// Read from the option on first use and then kept; a negative value marks it as not yet read. A
// later change of the option is therefore not seen by a unit that has already read it.
int32_t CPntXrInner::GetOpdWaitTime() {
    CUtlSemaphore guard(this);
    if (m_nOpdWaitTime < 0) {
        m_nOpdWaitTime = XrOpdWaitTime();
    }
    return m_nOpdWaitTime;
}

// Attributes an observed on/off change to the last command if the change has the same sense and
// falls within the wait time after it. With a wait of 30 and an on command at 1000, an on at 1030
// takes the command's source, while one at 1031, one at 999, or an off goes to the base.
OpSource_t CPntXrInner::GetOperationSource(int32_t time, int32_t on_off) {
    CUtlSemaphore guard(this);
    // Subtracted in 64 bits, so distant times cannot overflow.
    const int64_t since = static_cast<int64_t>(time) - m_LastOnOff.time;
    const bool same_sense =
        (on_off == 1 && m_LastOnOff.value == 1) || (on_off == 0 && m_LastOnOff.value == 0);
    if (m_LastOnOff.time != 0 && since >= 0 && since <= GetOpdWaitTime() && same_sense) {
        // Time 0 means no command is pending. Clearing it uses the command up, so a second change
        // in the window is not given the same source.
        m_LastOnOff.time = 0;
        return m_LastOnOff.source;
    }
    return CPntXrRecordPoint::GetOperationSource(time, on_off);
}

void CPntXrInner::AddRunTime(int32_t seconds) {
    CUtlSemaphore guard(this);
    m_Counter.AddRunTime(seconds);
}

int32_t CPntXrInner::IsDryOrderable() {
    return XrDryOrderable() ? 1 : 0;
}

int32_t CPntXrInner::IsSetbackEnabled() {
    return XrOptionSetback() ? 1 : 0;
}

int32_t CPntXrInner::IsSetPointLimitPort() {
    // A unit whose port is not found reports no limit flag.
    CUtlSemaphore guard(this);
    CXrPort* port = FindOwnPort();
    return port != nullptr ? port->GetSetPointLimitFlag() : 0;
}

int32_t CPntXrInner::GetHeatCoolState() {
    CUtlSemaphore guard(this);
    return DecodeXrHeatCoolState(GetPollBlock());
}

// ---- Read access ----

XrInnerConfig_t CPntXrInner::GetConfig() {
    CUtlSemaphore guard(this);
    XrInnerConfig_t config = m_Config;
    config.if_addr = m_nIfAddr;
    return config;
}

// Like the getters below, returns a copy made under the guard, so the caller holds a consistent
// state that later changes do not touch.
LimS_t CPntXrInner::GetLimS() {
    CUtlSemaphore guard(this);
    return m_LimS;
}

XrInnerOperation_t CPntXrInner::GetStoredOperation() {
    CUtlSemaphore guard(this);
    return m_StoredOp;
}

XrInnerOperation_t CPntXrInner::GetRestoreOperation() {
    CUtlSemaphore guard(this);
    return m_RestoreOp;
}

int32_t CPntXrInner::GetRestoreRequest() {
    CUtlSemaphore guard(this);
    return m_nRestoreRequest;
}

int32_t CPntXrInner::GetExpectedOnOff() {
    CUtlSemaphore guard(this);
    return m_nCommandedOnOff;
}

int32_t CPntXrInner::GetFanStepCap() {
    CUtlSemaphore guard(this);
    return m_nFanStepCap;
}

XrInnerAutoState_t CPntXrInner::GetAutoState() {
    CUtlSemaphore guard(this);
    return m_Auto;
}

Rep_t CPntXrInner::GetRep() {
    CUtlSemaphore guard(this);
    return m_Counter.GetRep();
}

XrModeCommand_t CPntXrInner::GetLastModeCommand() {
    CUtlSemaphore guard(this);
    return m_LastMode;
}

XrSetPointCommand_t CPntXrInner::GetLastSetPointCommand() {
    CUtlSemaphore guard(this);
    return m_LastSetPoint;
}

XrOnOffCommand_t CPntXrInner::GetLastOnOffCommand() {
    CUtlSemaphore guard(this);
    return m_LastOnOff;
}

XrInnerStatus_t CPntXrInner::GetLastStatus() {
    CUtlSemaphore guard(this);
    return m_LastStatus;
}

float CPntXrInner::GetRoomValue() {
    CUtlSemaphore guard(this);
    return m_fRoomValue;
}

int32_t CPntXrInner::GetRoomValid() {
    CUtlSemaphore guard(this);
    return m_nRoomValid;
}

uint8_t CPntXrInner::GetDirection() {
    CUtlSemaphore guard(this);
    return m_byDirection;
}

uint8_t CPntXrInner::GetFanStep() {
    CUtlSemaphore guard(this);
    return m_byFanStep;
}

// Both values are read under one guard, so they belong to the same moment.
void CPntXrInner::GetWarningPair(int32_t (&pair)[2]) {
    CUtlSemaphore guard(this);
    pair[0] = m_nWarning[0];
    pair[1] = m_nWarning[1];
}
