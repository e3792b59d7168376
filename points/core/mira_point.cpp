// The point base: construction, the plain bodies of the virtual operations
// and the read accessors.  Every body holds the point's lock.
#include "points/core/mira_point.h"

#include "foundation/framework/semaphore.h"
#include "points/core/pnt_manager.h"

// Supplies the fallback behaviour that point kinds inherit, and lock-protected reads of the state
// they share. Many of the virtual bodies only take the lock, or also return a neutral answer such
// as 0, or 2 for an unknown on/off, so a kind overrides just what it supports. Control passes from
// general entry points to narrower virtual ones: StartRun asks GetRunStart and may call
// StartKindRun, and the forms with a source fall through to those without. Guards nest freely
// along these paths because the lock is re-entrant. The free functions at the end find a point by
// identifier and reduce its state to an answer other points can use.
CMiraPoint::CMiraPoint() = default;

CMiraPoint::~CMiraPoint() = default;

// ---- Virtual operations without effect in the base ----

void CMiraPoint::RegisterPortIndex() {
    CUtlSemaphore guard(this);
}

void CMiraPoint::ApplyInitialControl() {
    CUtlSemaphore guard(this);
}

int32_t CMiraPoint::IsOnOffControl() {
    CUtlSemaphore guard(this);
    return 0;
}

void CMiraPoint::NoteTime() {
    CUtlSemaphore guard(this);
}

// The source is dropped here and the call goes on through the virtual two-argument form, so a kind
// that overrides only RequestOnOff is still reached. A kind that needs the source must override
// this form.
void CMiraPoint::RequestOnOffFrom(int32_t on_off, int32_t code, const OpSource_t* /*source*/) {
    CUtlSemaphore guard(this);
    RequestOnOff(on_off, code);
}

void CMiraPoint::RequestOnOff(int32_t /*on_off*/, int32_t /*code*/) {
    CUtlSemaphore guard(this);
}

int32_t CMiraPoint::GetOnOff() {
    CUtlSemaphore guard(this);
    // 2 rather than 0, so that a kind without an on/off state is not taken for one that is off.
    return 2;
}

void CMiraPoint::SaveTrend() {
    CUtlSemaphore guard(this);
}

void CMiraPoint::StartRun() {
    CUtlSemaphore guard(this);
    switch (GetRunStart()) {
        case RunStart::kAfterData:
            // On a constructed point this only moves the state to kAwaitingData, and the lambda
            // does not run. If the data came first (kDataBeforeStart), the lambda runs now. In any
            // other state nothing happens, so a repeated start does no harm.
            StartRunWith([this] { StartKindRun(); });
            return;
        case RunStart::kAtOnce:
            // No run state is checked on this road, so a second StartRun calls StartKindRun again.
            StartKindRun();
            return;
        case RunStart::kNone:
            return;
    }
}

// A fixed answer that reads no member, hence no guard.
RunStart CMiraPoint::GetRunStart() {
    return RunStart::kAfterData;
}

void CMiraPoint::StartKindRun() {
    CUtlSemaphore guard(this);
    SetRunState(RunState::kRunning);
}

void CMiraPoint::StartRunTimeout() {
    // Acts only in kAwaitingData, so a timeout that comes after the data changes nothing.
    // Communication is set to lost before the state becomes kRunning, and EndRunWaitWith holds the
    // lock across both steps.
    EndRunWaitWith([this] { SetCommState(CommState::kLost); });
}

void CMiraPoint::EnterRestrictedStrict() {
    CUtlSemaphore guard(this);
    SetRunState(RunState::kRestrictedStrict);
}

void CMiraPoint::EnterRestrictedTolerant() {
    CUtlSemaphore guard(this);
    SetRunState(RunState::kRestrictedTolerant);
}

void CMiraPoint::StoreRestoreState() {
    CUtlSemaphore guard(this);
}

void CMiraPoint::SetRestoreState(int32_t /*on*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::OnEmgStop(int32_t /*active*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::CheckDateLimits(int32_t /*now*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::ReportDailyData() {
    CUtlSemaphore guard(this);
}

void CMiraPoint::ReportCurrentOnOff() {
    CUtlSemaphore guard(this);
    // Without normal communication the on/off last reported is left as it was, not replaced by a
    // doubtful one.
    if (IsCommNormal()) {
        SetReportedOnOff(GetOnOff());
    }
}

// Same pattern as RequestOnOffFrom: the source is dropped and the virtual ExecOnOff does the work.
void CMiraPoint::ExecOnOffFrom(int32_t on_off, int32_t sequence, const OpSource_t* /*source*/) {
    CUtlSemaphore guard(this);
    ExecOnOff(on_off, sequence);
}

void CMiraPoint::ExecOnOff(int32_t /*on_off*/, int32_t /*sequence*/) {
    CUtlSemaphore guard(this);
}

int32_t CMiraPoint::GetRunCount() {
    CUtlSemaphore guard(this);
    return 0;
}

int32_t CMiraPoint::GetRunTime() {
    CUtlSemaphore guard(this);
    return 0;
}

int32_t CMiraPoint::GetMaxRunTime() {
    CUtlSemaphore guard(this);
    return 0;
}

int32_t CMiraPoint::GetMaxRunTimeStamp() {
    CUtlSemaphore guard(this);
    return 0;
}

void CMiraPoint::SetMaxRunTime(int32_t /*seconds*/) {
    CUtlSemaphore guard(this);
}

int32_t CMiraPoint::SetRunCounters(int32_t /*time*/, int32_t /*count*/) {
    CUtlSemaphore guard(this);
    return 0;
}

int32_t CMiraPoint::SetRunCounters2(int32_t /*time*/, int32_t /*count*/) {
    CUtlSemaphore guard(this);
    return 0;
}

void CMiraPoint::ResendOutput() {
    CUtlSemaphore guard(this);
}

void CMiraPoint::RefreshState() {
    CUtlSemaphore guard(this);
}

int32_t CMiraPoint::GetAlarmSetting(int32_t /*bit*/) {
    CUtlSemaphore guard(this);
    return 0;
}

void CMiraPoint::OnTimer(int32_t /*id*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::OnUnitLinkLost(int32_t /*unit*/, int32_t /*flag*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::OnUnitLinkRestored() {
    CUtlSemaphore guard(this);
}

void CMiraPoint::OnRemoteOnOff(int32_t /*value*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::OnRemoteState(int32_t /*value*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::OnRemoteValue(float /*value*/) {
    CUtlSemaphore guard(this);
}

int32_t CMiraPoint::SetOperationLock(int32_t /*value*/) {
    CUtlSemaphore guard(this);
    return 0;
}

void CMiraPoint::ReleaseOperationLock(int32_t /*value*/) {
    CUtlSemaphore guard(this);
}

int32_t CMiraPoint::SetOperationLock2(int32_t /*value*/) {
    CUtlSemaphore guard(this);
    return 0;
}

void CMiraPoint::ReleaseOperationLock2(int32_t /*value*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::OnErrorCode(int32_t code) {
    CUtlSemaphore guard(this);
    SetErrorCode(code);
}

void CMiraPoint::OnTrendTick(int32_t /*a*/, int32_t /*b*/) {
    CUtlSemaphore guard(this);
}

int32_t CMiraPoint::GetValue(int32_t /*kind*/, float& value) {
    CUtlSemaphore guard(this);
    // The output is written even though the return value is 0, so a caller that ignores the result
    // still reads a defined number.
    value = 0.0f;
    return 0;
}

int32_t CMiraPoint::IsPortBlocked() {
    CUtlSemaphore guard(this);
    return 0;
}

// The first argument is a mask, not a bit position. Only on == 1 sets it; any other value, 2
// included, clears it. With flags 0x21, mask 0x20 and on 0, the result is 0x01: the other bits
// stay.
void CMiraPoint::SetCtrlFlagBit(int32_t bit, int32_t on) {
    CUtlSemaphore guard(this);
    if (on == 1) {
        m_nCtrlFlags |= bit;
    } else {
        m_nCtrlFlags &= ~bit;
    }
}

void CMiraPoint::SetCtrlFlagBit0(int32_t on) {
    SetCtrlFlagBit(0x1, on);
}

void CMiraPoint::SetCtrlFlagBit1(int32_t on) {
    SetCtrlFlagBit(0x2, on);
}

void CMiraPoint::SetCtrlFlagBit5(int32_t on) {
    SetCtrlFlagBit(0x20, on);
}

OpSource_t CMiraPoint::GetOperationSource(int32_t /*time*/, int32_t /*on_off*/) {
    CUtlSemaphore guard(this);
    return OpSource_t{};
}

void CMiraPoint::OnIoCommState(CommState /*state*/) {
    CUtlSemaphore guard(this);
}

int32_t CMiraPoint::GetInnerType() {
    CUtlSemaphore guard(this);
    return -1;
}

int32_t CMiraPoint::GetVistraAddress() {
    CUtlSemaphore guard(this);
    return 0;
}

// The inner block ends the guard before the return, so the call waits until no other thread holds
// the point's lock but does not keep it. A null result means the caller gets no lock to hold.
CFrmLock* CMiraPoint::GetObjSemLock() {
    { CUtlSemaphore guard(this); }
    return nullptr;
}

// ---- Read accessors ----

void CMiraPoint::GetPCom(PCom_t& out) {
    CUtlSemaphore guard(this);
    // The whole record is copied under one guard, so its fields belong together; separate getter
    // calls could straddle a change.
    out = m_PCom;
}

int32_t CMiraPoint::GetId() {
    CUtlSemaphore guard(this);
    return m_PCom.mgmtpt_id;
}

CPhysicalInfo CMiraPoint::GetPhysicalInfo() {
    CUtlSemaphore guard(this);
    return CPhysicalInfo(m_PCom.mira_no, m_PCom.port_type, m_PCom.port_no, m_PCom.concent_addr);
}

int32_t CMiraPoint::GetIfAddr() {
    CUtlSemaphore guard(this);
    return m_nIfAddr;
}

bool CMiraPoint::IsDataCtrlOff() {
    CUtlSemaphore guard(this);
    // Only the value 1 counts as off; any other value leaves data control on.
    return m_PCom.data_ctrl_off == 1;
}

CommState CMiraPoint::GetCommState() {
    CUtlSemaphore guard(this);
    return m_nCommState;
}

bool CMiraPoint::IsCommNormal() {
    CUtlSemaphore guard(this);
    return m_nCommState == CommState::kNormal;
}

int32_t CMiraPoint::GetErrorCode() {
    CUtlSemaphore guard(this);
    return m_nErrorCode;
}

int32_t CMiraPoint::GetStatusBits() {
    CUtlSemaphore guard(this);
    return m_nStatus;
}

RunState CMiraPoint::GetRunState() {
    CUtlSemaphore guard(this);
    return m_nRunState;
}

// Stores the counting state that GetCountingOnState returns, which starts at 2. The run state read
// by GetRunState is not touched.
void CMiraPoint::SetRunning(int32_t value) {
    CUtlSemaphore guard(this);
    m_nCountingOn = value;
}

void CMiraPoint::SetContRunCounting(int32_t value) {
    CUtlSemaphore guard(this);
    m_nContCounting = value;
}

// Clears the accumulated time only; whether counting goes on is still decided by the value from
// SetContRunCounting.
void CMiraPoint::ResetContRunTime() {
    CUtlSemaphore guard(this);
    m_nContRunTime = 0;
}

void CMiraPoint::SetRestoreRequest(int32_t value) {
    CUtlSemaphore guard(this);
    m_nRestoreRequest = value;
}

bool CMiraPoint::IsRestorePending() {
    CUtlSemaphore guard(this);
    // Both must be exactly 1: a request on a point whose restore is not enabled stays stored but
    // is not pending.
    return m_nRestoreEnable == 1 && m_nRestoreRequest == 1;
}

int32_t CMiraPoint::GetOperationLock() {
    CUtlSemaphore guard(this);
    return m_nOperationLock;
}

int32_t CMiraPoint::GetOperationLock2() {
    CUtlSemaphore guard(this);
    return m_nOperationLock2;
}

int32_t CMiraPoint::NextRequestSeq() {
    CUtlSemaphore guard(this);
    // Widened to 64 bits because adding 1 to INT32_MAX would overflow a signed 32-bit value.
    const int64_t next = int64_t{m_nRequestSeq} + 1;
    // The sequence stays within 0 to INT32_MAX. A new point gives 1 first; after 2147483647 the
    // next is 2147483648, which is out of range and becomes 0. Step and read share one guard, so
    // two threads don't get the same number from one step.
    m_nRequestSeq = (next < 0 || next > INT32_MAX) ? 0 : static_cast<int32_t>(next);
    return m_nRequestSeq;
}

int32_t CMiraPoint::GetRequestSeq() {
    CUtlSemaphore guard(this);
    return m_nRequestSeq;
}

int32_t CMiraPoint::GetDailyIndex() {
    CUtlSemaphore guard(this);
    return m_nDailyIndex;
}

DailyData_t CMiraPoint::GetDailyData(int32_t index) {
    CUtlSemaphore guard(this);
    // Valid indexes run from 0 to kDailyEntries - 1. Others give a default entry with no sign of
    // an error.
    if (index < 0 || index >= kDailyEntries) {
        return DailyData_t{};
    }
    return m_DailyData[index];
}

uint32_t CMiraPoint::GetActiveEmgStops() {
    CUtlSemaphore guard(this);
    return m_nActiveEmgStops;
}

int32_t CMiraPoint::GetContRunTime() {
    CUtlSemaphore guard(this);
    return m_nContRunTime;
}

int32_t CMiraPoint::GetCountingOnState() {
    CUtlSemaphore guard(this);
    return m_nCountingOn;
}

// Starts at -1 while the current error code starts at 0, so the two differ on a new point.
int32_t CMiraPoint::GetSavedErrorCode() {
    CUtlSemaphore guard(this);
    return m_nSavedErrorCode;
}

int32_t CMiraPoint::GetSavedStatusBits() {
    CUtlSemaphore guard(this);
    return m_nSavedStatus;
}

int32_t CMiraPoint::GetStatusAtError() {
    CUtlSemaphore guard(this);
    return m_nStatusAtError;
}

int32_t CMiraPoint::GetReportedOnOff() {
    CUtlSemaphore guard(this);
    return m_nReportedOnOff;
}

int32_t CMiraPoint::GetReportedState() {
    CUtlSemaphore guard(this);
    return m_nReportedState;
}

int32_t CMiraPoint::GetCtrlFlags() {
    CUtlSemaphore guard(this);
    return m_nCtrlFlags;
}

MalfuncRecord_t CMiraPoint::GetLatestMalfunc() {
    CUtlSemaphore guard(this);
    return m_LatestMalfunc;
}

MalfuncRecord_t CMiraPoint::GetLatestMalfuncDc() {
    CUtlSemaphore guard(this);
    return m_LatestMalfuncDc;
}

BaReportState_t CMiraPoint::GetBaReportState() {
    CUtlSemaphore guard(this);
    return m_BaReport;
}

// ---- Free functions ----

CMiraPoint* LookupPoint(int32_t id) {
    return CPntManager::getObj()->FindPointById(id);
}

int32_t GetPointOnOff(int32_t id) {
    CMiraPoint* point = LookupPoint(id);
    if (point == nullptr) {
        return 2;
    }
    // Held over the checks and the read, so the communication state cannot change between them
    // under the same lock. The calls below take it again, which its re-entrance allows.
    CUtlSemaphore guard(point);
    // GetOnOff is not asked in these cases, so an on/off kept from before a loss of communication
    // does not reach an interlock.
    if (!point->IsCommNormal() || point->IsDataCtrlOff()) {
        return 2;
    }
    const int32_t on_off = point->GetOnOff();
    // Narrows whatever a kind answers to 0, 1 or 2; an answer of 3, for example, becomes 2.
    return (on_off == 0 || on_off == 1) ? on_off : 2;
}

CFrmLock* PointSemLockAccessor(CFrmAbstObject* object) {
    // The cast of a null object gives null, so that case falls through to the null test below. A
    // point is asked through the virtual call, which lets a kind name a lock of its own; the
    // result may be null even for a valid point.
    if (auto* point = dynamic_cast<CMiraPoint*>(object)) {
        return point->GetObjSemLock();
    }
    return object == nullptr ? nullptr : object->GetObjLock();
}
