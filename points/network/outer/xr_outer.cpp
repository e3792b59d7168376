// The outdoor unit's kind: its queries, the control record and state code,
// the levels, the unit's reports and the day table that its forms share.
#include "points/network/outer/xr_outer.h"

#include <algorithm>
#include <cstring>

#include "foundation/framework/semaphore.h"
#include "foundation/time/utl_time.h"
#include "points/core/loader/point_config.h"
#include "points/core/pnt_manager.h"
#include "points/core/requests/message_bytes.h"
#include "points/core/requests/op_requests.h"
#include "points/core/requests/task_channels.h"
#include "points/kind/comm_change.h"
#include "points/kind/point_timer.h"
#include "points/kind/proxy_link.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/outer/xr_outer_day_table.h"
#include "points/network/port/xr_frame.h"
#include "points/network/xr_link/xr_mgmt_point.h"

// The offsets are fixed: ints at 0, 4, 8 and 12, the four bytes unchanged at 16, the last int at
// 20. The whole record is written, so callers may pass an array that was never cleared, as the
// Proxy form does.
void PutXrOuterCtrl(const XrOuterCtrl_t& record, uint8_t (&bytes)[kXrOuterRecordSize]) {
    for (int32_t k = 0; k < 4; ++k) {
        PutMessageInt(bytes + 4 * k, record.values[k]);
    }
    std::memcpy(bytes + 16, record.bytes, 4);
    PutMessageInt(bytes + 20, record.last);
}

// The order of the tests is the priority: values {1, 5, 0, 1} give 1 although the second int is
// set, {0, 5, 0, 1} give 4, and an all-zero record falls through to 2.
int32_t XrOuterStateCode(const XrOuterCtrl_t& record) {
    if (record.values[0] == 1) {
        return 1;
    }
    if (record.values[1] != 0) {
        return 4;
    }
    return record.values[3] == 1 ? 3 : 2;
}

void BuildXrOuterLevelFrame(uint8_t (&frame)[kXrOuterLevelFrameSize], int32_t concent_addr,
                            int32_t level) {
    const uint8_t head[] = {0xED, 0xFE, 0xFF, 0x08, 0x08, 0x3D};
    // The clearing comes before the head is copied, because bytes 6 to 10 are written nowhere else
    // and have to go out as 0.
    std::fill(std::begin(frame), std::end(frame), uint8_t{0});
    std::copy(std::begin(head), std::end(head), frame);
    // Only the low eight bits of the address fit in the frame.
    frame[11] = static_cast<uint8_t>(concent_addr);
    switch (level) {
        case 0:
            frame[12] = 0x84;
            break;
        case 40:
            frame[12] = 0x82;
            break;
        case 70:
            frame[12] = 0x81;
            break;
        // A level outside the table, such as 50, goes out with the same code as 100.
        default:
            frame[12] = 0x80;
            break;
    }
}

// Hands each held lock value to its own release function. These are virtual, and in the Local form
// they set and request levels. They take the point's lock again under this guard, as many calls
// here do, so the lock has to be re-entrant.
void CPntXrOuter::ApplyInitialControl() {
    CUtlSemaphore guard(this);
    if (m_nOperationLock != 0) {
        ReleaseOperationLock(m_nOperationLock);
    }
    if (m_nOperationLock2 != 0) {
        ReleaseOperationLock2(m_nOperationLock2);
    }
}

int32_t CPntXrOuter::GetType() {
    CUtlSemaphore guard(this);
    return kTypeXrOuter;
}

// This override and the next three only take the lock, so for an outdoor unit the run time and
// daily-data calls change nothing and report nothing.
void CPntXrOuter::AddRunTime(int32_t /*seconds*/) {
    CUtlSemaphore guard(this);
}

void CPntXrOuter::CloseDailyData(int32_t /*time*/, int32_t /*flag*/) {
    CUtlSemaphore guard(this);
}

void CPntXrOuter::ReportDailyData() {
    CUtlSemaphore guard(this);
}

void CPntXrOuter::ReportCurrentOnOff() {
    CUtlSemaphore guard(this);
}

// Gives the setting behind one status bit. The alarm bit has one only while the storage settings
// are on, the linked bit only with a linked id; any other bit gives 0.
int32_t CPntXrOuter::GetAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    if (bit == kStatusOuterAlarm) {
        return m_Storage.values[0] != 0 ? m_Storage.values[1] : 0;
    }
    if (bit == kStatusOuterLinked) {
        return m_Values.linked_id != -1 ? m_PCom.com_value : 0;
    }
    return 0;
}

void CPntXrOuter::WriteMgmtPointXml(CNcXmlBuf* buffer) {
    CUtlSemaphore guard(this);
    WriteXrMgmtPointXml(*this, buffer, 0, m_Values.vistra_address);
}

void CPntXrOuter::OnCommState(CommState /*state*/) {
    // The unit's state comes through OnUnitCommState.
    CUtlSemaphore guard(this);
}

int32_t CPntXrOuter::GetVistraAddress() {
    CUtlSemaphore guard(this);
    return m_Values.vistra_address;
}

// Acts only on a change, so a record equal to the default one is also dropped when it comes first.
// The message names the port and the linked id but not the record, which stays in m_Ctrl for
// GetCtrlRecord.
void CPntXrOuter::SetCtrlRecord(const XrOuterCtrl_t& record) {
    CUtlSemaphore guard(this);
    if (m_Values.linked_id == -1 || record == m_Ctrl) {
        return;
    }
    m_Ctrl = record;
    uint8_t message[kXrOuterCtrlMsgSize] = {};
    PutMessageInt(message + 4, m_PCom.port_no);
    PutMessageInt(message + 8, m_Values.linked_id);
    PostCommand(TaskChannel::kOuterControl, 0, message, kXrOuterCtrlMsgSize);
    SetStateCode(XrOuterStateCode(record));
}

// The reported code follows only while the report link is set; changes made without it reach
// m_nStateCode alone.
void CPntXrOuter::SetStateCode(int32_t code) {
    CUtlSemaphore guard(this);
    if (m_Values.linked_id == -1 || code == m_nStateCode) {
        return;
    }
    m_nStateCode = code;
    if (m_nReportLink != 0 && code != m_nReportedStateCode) {
        m_nReportedStateCode = code;
    }
}

void CPntXrOuter::SetReportLink(int32_t flag) {
    CUtlSemaphore guard(this);
    m_nReportLink = flag;
    // Turning the link on copies the current code at once, because SetStateCode passes on later
    // changes only. Flag 0 clears the reported code.
    m_nReportedStateCode = flag == 1 ? m_nStateCode : 0;
}

// The communication state is not part of this gate. Callers test it themselves, so a level can be
// stored during a loss and applied on the return.
bool CPntXrOuter::MayTakeLevel() {
    CUtlSemaphore guard(this);
    return !IsDataCtrlOff() && IsRunStateOperable() && !IsSharedAddr() && PointHasLevelOption();
}

// Each requester has its own slot, 0 for m_nLevel1 and any other number for m_nLevel2, and the
// lower slot wins. With slots 40 and 70 the request is 40; when the first goes back to 100 it
// becomes 70. During a loss only the slot changes, and ApplyCommState picks it up later.
void CPntXrOuter::RequestLevel(int32_t level, int32_t which) {
    CUtlSemaphore guard(this);
    if (!MayTakeLevel()) {
        return;
    }
    (which == 0 ? m_nLevel1 : m_nLevel2) = level;
    if (IsCommNormal()) {
        ReqXrOuterCmd(GetOperationTask(), m_PCom.mgmtpt_id, std::min(m_nLevel1, m_nLevel2));
    }
}

void CPntXrOuter::SetLevel(int32_t level) {
    CUtlSemaphore guard(this);
    if (!MayTakeLevel() || level == m_nLevel) {
        return;
    }
    m_nLevel = level;
    // Nothing is sent here. A timer that is already armed is left alone, since its next expiry
    // reads the new m_nLevel anyway.
    if (IsCommNormal() && !IsPointTimerArmed(m_nResendTimer)) {
        ArmPointTimer(m_nResendTimer);
    }
}

void CPntXrOuter::OnRemoteReport(int32_t /*level*/, int32_t /*state_code*/) {
    CUtlSemaphore guard(this);
}

int32_t CPntXrOuter::PostUnitCommand(uint8_t value) {
    CUtlSemaphore guard(this);
    // Value 1 passes even without normal communication or with a blocked port; other values are
    // refused with 0.
    if (value != 1 && (!IsCommNormal() || IsPortBlocked() != 0)) {
        return 0;
    }
    CTaskChannelRegistry& channels = TaskChannels();
    if (channels.HasTask(TaskChannel::kOuterUnitCommand) && PointZorNo() == 0) {
        uint8_t message[kXrOuterUnitCmdSize] = {};
        PutMessageInt(message, 1);
        PutMessageInt(message + 4, m_PCom.port_no);
        PutMessageInt(message + 8, m_Values.vistra_address);
        PutMessageInt(message + 12, value);
        channels.Post(TaskChannel::kOuterUnitCommand, 0, message, kXrOuterUnitCmdSize);
    }
    // The result 1 means that the command passed the test above, also when no task is registered
    // to receive it.
    return 1;
}

void CPntXrOuter::SetValuePair(int32_t first, int32_t second) {
    CUtlSemaphore guard(this);
    m_nValuePair[0] = first;
    m_nValuePair[1] = second;
}

// Replaces the whole list; an empty array leaves it empty.
void CPntXrOuter::SetMemberList(const CLongArray& members) {
    CUtlSemaphore guard(this);
    m_Members.RemoveAll();
    m_Members.AddArray(members);
}

void CPntXrOuter::SetFloatValue(float value) {
    CUtlSemaphore guard(this);
    m_fFloatValue = value;
}

void CPntXrOuter::OnUnitCommState(CommState state) {
    CUtlSemaphore guard(this);
    ApplyCommState(state);
}

void CPntXrOuter::OnUnitErrorCode(int32_t code) {
    CUtlSemaphore guard(this);
    if (code != m_nErrorCode) {
        SetErrorCode(code);
    }
}

void CPntXrOuter::OnUnitStateValues(const int32_t (&values)[kXrOuterStateValues]) {
    CUtlSemaphore guard(this);
    TakeStateValues(values, true);
}

// Without a block the pair keeps its defaults and goes through the same comparison. With 12
// stored, a decoded code 30 of kind 3 stores 30, while code 30 of another kind stores 0.
void CPntXrOuter::OnUnitErrorFrame(const uint8_t* block, int32_t size) {
    CUtlSemaphore guard(this);
    XrErrorPair_t error;
    if (block != nullptr && size > 0) {
        DecodeXrOuterError(std::span<const uint8_t>(block, static_cast<size_t>(size)), error);
    }
    if (error.code != m_nErrorCode) {
        SetErrorCode(error.kind == 3 ? error.code : 0);
    }
}

// Does nothing while storage is off or the values are unchanged, so the alarm bit moves only
// together with a change. A first value going from 1 to 2 sets the bit, and going back to 1 clears
// it, provided that the second storage setting is not 0.
void CPntXrOuter::TakeStateValues(const int32_t (&values)[kXrOuterStateValues], bool alarm) {
    CUtlSemaphore guard(this);
    if (m_Storage.values[0] == 0 ||
        std::equal(values, values + kXrOuterStateValues, m_StateValues)) {
        return;
    }
    std::copy(values, values + kXrOuterStateValues, m_StateValues);
    if (alarm && m_Storage.values[1] != 0) {
        SetStatusBits(kStatusOuterAlarm, values[0] == 2 ? 1 : 0);
    }
}

void CPntXrOuter::ApplyCommState(CommState state) {
    CUtlSemaphore guard(this);
    if (!TakeCommReturn(*this, state)) {
        return;
    }
    ResumeRunCommon();
    // Levels requested during the loss were only stored, so the lower one is applied now. SetLevel
    // is virtual and acts on the unit only in normal communication: the Local form arms its timer,
    // the Proxy form posts the level.
    SetLevel(std::min(m_nLevel1, m_nLevel2));
}

void CPntXrOuter::OnLevelTimer(int32_t id, bool comm_test) {
    CUtlSemaphore guard(this);
    if (!IsPointTimer(m_nResendTimer, id) || IsSharedAddr() || !PointHasLevelOption()) {
        return;
    }
    // The timer stays armed: every later expiry sends the level again.
    if (comm_test && !IsCommNormal()) {
        return;
    }
    uint8_t frame[kXrOuterLevelFrameSize];
    // The frame takes the level of this moment, not the one at arming, so several changes between
    // two expiries send only the last.
    BuildXrOuterLevelFrame(frame, m_PCom.concent_addr, m_nLevel);
    SendXrPointFrame(*this, frame);
}

void CPntXrOuter::RecordDayTable(int32_t time) {
    CUtlSemaphore guard(this);
    // Only a cycle that falls on second 0 writes; minutes missed that way are filled in by the
    // next write.
    if (m_Storage.values[0] == 0 || m_pDayTable == nullptr || CUtlTime(time).GetSecond() != 0) {
        return;
    }
    XrOuterDayTable_t& table = *m_pDayTable;
    // The reset has to come before the write, otherwise a time of the new day would be clamped to
    // the last index of the old table.
    if (IsOutsideTableDay(table, time)) {
        ResetDayTable(table, time);
    }
    // A communication loss or the alarm bit overrides the unit's own value: a state value of 1 is
    // recorded as 2 during a loss.
    const bool abnormal = !IsCommNormal() || (m_nStatus & kStatusOuterAlarm) != 0;
    WriteDayTableMinute(table, time, abnormal ? 2 : m_StateValues[0]);
}

// Relies on the address and the level options, so the forms call it at the end of their load.
void CPntXrOuter::ArmResendForLevels() {
    if (!IsSharedAddr() && PointHasLevelOption()) {
        ArmPointTimer(m_nResendTimer);
    }
}

// The parts hold pointers to this point's own members and must not outlive it.
RecordParts CPntXrOuter::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.values = &m_Values;
    parts.Keep(kChikuP, m_Storage);
    // The day table follows the storage settings when their first value is 1.
    parts.KeepDayTable(m_pDayTable, m_Storage.values[0]);
    return parts;
}

// ---- Queries ----

float CPntXrOuter::GetFloatValue() {
    CUtlSemaphore guard(this);
    return m_fFloatValue;
}

// The level used for the unit, which can differ from both requested levels while a request is
// pending.
int32_t CPntXrOuter::GetLevel() {
    CUtlSemaphore guard(this);
    return m_nLevel;
}

int32_t CPntXrOuter::GetStateCode() {
    CUtlSemaphore guard(this);
    return m_nStateCode;
}

int32_t CPntXrOuter::GetReportedStateCode() {
    CUtlSemaphore guard(this);
    return m_nReportedStateCode;
}

int32_t CPntXrOuter::GetLinkedId() {
    CUtlSemaphore guard(this);
    return m_Values.linked_id;
}

// Returns a copy made under the lock, so the caller can read it without holding the point.
XrOuterCtrl_t CPntXrOuter::GetCtrlRecord() {
    CUtlSemaphore guard(this);
    return m_Ctrl;
}

XrOuterChikuP_t CPntXrOuter::GetStorageSettings() {
    CUtlSemaphore guard(this);
    return m_Storage;
}

// On false the caller's table is left untouched.
bool CPntXrOuter::GetDayTable(XrOuterDayTable_t& out) {
    CUtlSemaphore guard(this);
    if (m_pDayTable == nullptr) {
        return false;
    }
    out = *m_pDayTable;
    return true;
}

// An index out of range gives 0, which a caller cannot tell from a stored 0.
int32_t CPntXrOuter::GetStateValue(int32_t index) {
    CUtlSemaphore guard(this);
    return index >= 0 && index < kXrOuterStateValues ? m_StateValues[index] : 0;
}

int32_t CPntXrOuter::GetResendTimerId() {
    CUtlSemaphore guard(this);
    return m_nResendTimer;
}

// The cast lets null through and also turns a point of another class into null.
CPntXrOuter* FindXrOuterById(int32_t id) {
    return dynamic_cast<CPntXrOuter*>(CPntManager::getObj()->FindXrOuterById(id));
}

CPntXrOuter* FindXrOuterByVistraAddress(int32_t mira_no, int32_t port_no, int32_t address) {
    return dynamic_cast<CPntXrOuter*>(
        CPntManager::getObj()->FindXrOuterByVistraAddress(mira_no, port_no, address));
}

// On false the caller's current keeps its old value.
bool ReadXrOuterCurrent(CMiraPoint& unit, float& current) {
    auto* outer = dynamic_cast<CPntXrOuter*>(&unit);
    if (outer == nullptr) {
        return false;
    }
    current = outer->GetFloatValue();
    return true;
}
