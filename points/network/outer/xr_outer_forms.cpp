// The Local outdoor unit ("XrOut"), its Proxy form ("XrOut-P") and the
// Remote outdoor unit ("XrOut-R").
#include "foundation/framework/semaphore.h"
#include "foundation/time/saturate.h"
#include "points/core/loader/point_config.h"
#include "points/core/requests/op_requests.h"
#include "points/core/requests/proxy_messages.h"
#include "points/kind/point_timer.h"
#include "points/network/outer/xr_outer.h"
#include "points/network/xr_link/xr_local_defaults.h"

// ---- Local ----

CPntXrOuterLocal::CPntXrOuterLocal() {
    // Runs before any record is read, and for the Proxy form too, since that is built on this
    // class.
    SetXrLocalDefaults(m_PCom);
}

bool CPntXrOuterLocal::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    // With Vistra address 0 the point starts in normal communication instead of waiting for a
    // unit's report, so the tests on IsCommNormal pass from the start.
    if (m_Values.vistra_address == 0) {
        SetRunState(RunState::kDataBeforeStart);
        SetCommState(CommState::kNormal);
    }
    ArmResendForLevels();
    return true;
}

void CPntXrOuterLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
}

void CPntXrOuterLocal::OnCycle(int32_t time) {
    CUtlSemaphore guard(this);
    RecordDayTable(time);
}

void CPntXrOuterLocal::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    OnLevelTimer(id, true);
}

// Only answers whether the lock is taken: 1 for value 3 outside the shared address, else 0.
// Nothing is stored here.
int32_t CPntXrOuterLocal::SetOperationLock(int32_t value) {
    CUtlSemaphore guard(this);
    return value == 3 && !IsSharedAddr() ? 1 : 0;
}

// Falls back to the other requester's level, then withdraws its own request by setting slot 0 to
// 100. With slots 40 and 70 the level becomes 70, and the request that follows is the lower of 100
// and 70, again 70.
void CPntXrOuterLocal::ReleaseOperationLock(int32_t value) {
    CUtlSemaphore guard(this);
    if (value == 3) {
        SetLevel(m_nLevel2);
        RequestLevel(100, 0);
    }
}

int32_t CPntXrOuterLocal::SetOperationLock2(int32_t value) {
    CUtlSemaphore guard(this);
    return value == 2 && !IsSharedAddr() ? 1 : 0;
}

// The mirror of ReleaseOperationLock: lock value 2 belongs to slot 1, so the level falls back to
// m_nLevel1.
void CPntXrOuterLocal::ReleaseOperationLock2(int32_t value) {
    CUtlSemaphore guard(this);
    if (value == 2) {
        SetLevel(m_nLevel1);
        RequestLevel(100, 1);
    }
}

void CPntXrOuterLocal::OnUnitCommState(CommState state) {
    CUtlSemaphore guard(this);
    ApplyCommState(state);
}

int32_t CPntXrOuterLocal::GetLevel1() {
    CUtlSemaphore guard(this);
    return m_nLevel1;
}

int32_t CPntXrOuterLocal::GetLevel2() {
    CUtlSemaphore guard(this);
    return m_nLevel2;
}

// ---- Proxy ----

bool CPntXrOuterProxy::AfterLoad(int32_t /*periodic*/) {
    // Unlike the Local form, no resend timer is armed at load, because this form passes its level
    // on by proxy messages.
    return AddToManager();
}

// TakeLoss decides whether the loss concerns this point. If so, the report link is dropped as
// well, which sets the reported state code to 0.
void CPntXrOuterProxy::OnUnitLinkLost(int32_t unit, int32_t flag) {
    CUtlSemaphore guard(this);
    if (m_Link.TakeLoss(*this, unit, flag)) {
        ApplyCommState(CommState::kLost);
        SetReportLink(0);
    }
}

void CPntXrOuterProxy::OnUnitLinkRestored() {
    CUtlSemaphore guard(this);
    // The link is restored first, and a point already in normal communication needs nothing more.
    m_Link.TakeRestore();
    if (IsCommNormal()) {
        return;
    }
    // Uses the remote state remembered in the link, so no new report is needed to return to
    // normal.
    if (m_Link.GetRemoteState() == CommState::kNormal) {
        ApplyCommState(CommState::kNormal);
    }
    // The control record is posted again whatever the remote state, because SetCtrlRecord would
    // drop an unchanged record and never repeat it.
    uint8_t record[kXrOuterRecordSize];
    PutXrOuterCtrl(m_Ctrl, record);
    PostProxyXrOuterData(m_PCom.mira_no, m_PCom.mgmtpt_id, record);
}

void CPntXrOuterProxy::OnRemoteState(int32_t value) {
    CUtlSemaphore guard(this);
    OnUnitCommState(CommStateFromNumber(value));  // as the remote's message carries it
}

void CPntXrOuterProxy::OnRemoteValue(float value) {
    CUtlSemaphore guard(this);
    // The error code arrives as a float and is made an integer before it is compared with the
    // stored code.
    OnUnitErrorCode(TruncSaturated<int32_t>(value));
}

// Keeps the base form's test for a change, but posts the record's bytes to the remote point and
// leaves the state code alone; that one comes back through OnRemoteReport.
void CPntXrOuterProxy::SetCtrlRecord(const XrOuterCtrl_t& record) {
    CUtlSemaphore guard(this);
    if (m_Values.linked_id == -1 || record == m_Ctrl) {
        return;
    }
    m_Ctrl = record;
    uint8_t bytes[kXrOuterRecordSize];
    PutXrOuterCtrl(record, bytes);
    PostProxyXrOuterData(m_PCom.mira_no, m_PCom.mgmtpt_id, bytes);
}

// An equal level is not filtered out, so each call in normal communication posts it. Otherwise the
// level is only stored.
void CPntXrOuterProxy::SetLevel(int32_t level) {
    CUtlSemaphore guard(this);
    if (!MayTakeLevel()) {
        return;
    }
    m_nLevel = level;
    if (IsCommNormal()) {
        PostProxyXrOuterValue(m_PCom.mira_no, m_PCom.mgmtpt_id, level);
    }
}

void CPntXrOuterProxy::OnRemoteReport(int32_t level, int32_t state_code) {
    CUtlSemaphore guard(this);
    // This side's level wins: with 40 here and 100 reported, 40 is posted again. The state code
    // goes the other way and is taken from the remote.
    if (level != m_nLevel) {
        PostProxyXrOuterValue(m_PCom.mira_no, m_PCom.mgmtpt_id, m_nLevel);
    }
    SetStateCode(state_code);
}

void CPntXrOuterProxy::OnUnitCommState(CommState state) {
    CUtlSemaphore guard(this);
    // The remote state is remembered even when the point's own state does not follow it, since
    // OnUnitLinkRestored reads it later.
    if (state != m_Link.GetRemoteState()) {
        m_Link.SetRemoteState(state);
    }
    const CommState remote = m_Link.GetRemoteState();
    if (m_nCommState == CommState::kLost || m_nCommState == CommState::kNeverReported) {
        // A normal remote counts only while the link flag is 1; a report during a link loss must
        // not end the loss.
        if (remote == CommState::kNormal && m_Link.GetLinkFlag() == 1) {
            ApplyCommState(CommState::kNormal);
        }
    } else if (IsCommNormal() && remote != CommState::kNormal) {
        ApplyCommState(remote);
    }
}

int32_t CPntXrOuterProxy::GetLinkFlag() {
    CUtlSemaphore guard(this);
    return m_Link.GetLinkFlag();
}

CommState CPntXrOuterProxy::GetRemoteState() {
    CUtlSemaphore guard(this);
    return m_Link.GetRemoteState();
}

// ---- Remote ----

bool CPntXrOuterRemote::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    if (m_Values.vistra_address == 0) {
        SetCommState(CommState::kNormal);
    }
    ArmResendForLevels();
    return true;
}

void CPntXrOuterRemote::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
    NotifyState();
}

// Passes false, so the level frame goes out at each expiry whatever the communication state.
void CPntXrOuterRemote::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    OnLevelTimer(id, false);
}

// Passes the level straight to the operation task; the two slots are not used in this form, so
// `which` has no effect.
void CPntXrOuterRemote::RequestLevel(int32_t level, int32_t /*which*/) {
    CUtlSemaphore guard(this);
    if (!IsSharedAddr() && IsOperable(nullptr) && PointHasLevelOption()) {
        ReqXrOuterCmd(GetOperationTask(), m_PCom.mgmtpt_id, level);
    }
}

// Refuses every value, including the 1 that the base form lets through.
int32_t CPntXrOuterRemote::PostUnitCommand(uint8_t /*value*/) {
    CUtlSemaphore guard(this);
    return 0;
}

// Like the next two setters it drops its input, so the members keep their initial values in this
// form.
void CPntXrOuterRemote::SetValuePair(int32_t /*first*/, int32_t /*second*/) {
    CUtlSemaphore guard(this);
}

void CPntXrOuterRemote::SetMemberList(const CLongArray& /*members*/) {
    CUtlSemaphore guard(this);
}

void CPntXrOuterRemote::SetFloatValue(float /*value*/) {
    CUtlSemaphore guard(this);
}

// Sets the state directly instead of through ApplyCommState, so a return to normal applies no
// stored level here.
void CPntXrOuterRemote::OnUnitCommState(CommState state) {
    CUtlSemaphore guard(this);
    if (state != m_nCommState) {
        SetCommState(state);
        NotifyState();
    }
}

void CPntXrOuterRemote::OnUnitStateValues(const int32_t (&values)[kXrOuterStateValues]) {
    CUtlSemaphore guard(this);
    // The values are stored, but the alarm status bit is left as it is.
    TakeStateValues(values, false);
}

void CPntXrOuterRemote::OnUnitErrorFrame(const uint8_t* /*block*/, int32_t /*size*/) {
    CUtlSemaphore guard(this);
}
