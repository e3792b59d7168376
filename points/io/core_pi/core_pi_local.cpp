// The Local pulse input ("Pi") and its Proxy form ("Pi-P"), the main unit's
// image of a sub unit's pulse port.
#include "foundation/framework/semaphore.h"
#include "points/core/point_clock.h"
#include "points/core/requests/task_channels.h"
#include "points/core/requests/task_requests.h"
#include "points/io/core_pi/core_pi.h"
#include "points/kind/point_timer.h"

// ---- Local ----

bool CPntCorePiLocal::AfterLoad(int32_t /*periodic*/) {
    SetRunState(RunState::kDataBeforeStart);
    CheckPulseDataTime(PointNow());
    // A refused registration ends the load here, before the restore timer is armed, so an unfiled
    // point gets no timer.
    if (!AddToManager()) {
        return false;
    }
    ArmPointTimer(m_nRestoreTimer);
    return true;
}

void CPntCorePiLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
    NotifyChange();
}

void CPntCorePiLocal::AddTrendSample(int32_t time) {
    CUtlSemaphore guard(this);
    AddPulseTrendSample(time);
}

RunStart CPntCorePiLocal::GetRunStart() {
    return RunStart::kAtOnce;
}

void CPntCorePiLocal::CloseDailyData(int32_t time, int32_t flag) {
    CUtlSemaphore guard(this);
    ClosePulseEntry(time, flag);
}

void CPntCorePiLocal::RefreshState() {
    CUtlSemaphore guard(this);
    // RefreshTotal yields a 32-bit product of count and divisor, while TotalOfCount in PresetCount
    // yields a 64-bit one.
    StoreTotal(m_Pulse.RefreshTotal());
}

void CPntCorePiLocal::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    // RestoreCount sets the count from the slot's total, for example 95 with divisor 10 gives 9.
    // With data control off the count stays as it is.
    if (IsRestoreTimer(id) && !IsDataCtrlOff()) {
        RestoreCount();
    }
}

void CPntCorePiLocal::OnIoCommState(CommState state) {
    CUtlSemaphore guard(this);
    SetCommState(state);
}

void CPntCorePiLocal::PresetCount(int32_t count) {
    CUtlSemaphore guard(this);
    if (m_nRunState != RunState::kRunning) {
        return;
    }
    // The slot must take the new total too: the restore timer derives the count from it, and would
    // otherwise bring the old count back.
    StoreTotal(m_Pulse.TotalOfCount(count));
    SetCount(count);
}

// ---- Proxy ----

bool CPntCorePiProxy::AfterLoad(int32_t /*periodic*/) {
    // The restore timer stays idle: the sub unit keeps the total.
    CheckPulseDataTime(PointNow());
    return AddToManager();
}

void CPntCorePiProxy::OnUnitLinkRestored() {
    CUtlSemaphore guard(this);
    m_Link.RestoreCoreLink(*this);
    NotifyChangesSinceLoss(*this);
    ResumeRunCommon();
}

void CPntCorePiProxy::PresetCount(int32_t count) {
    CUtlSemaphore guard(this);
    if (m_nRunState != RunState::kRunning || !IsCommNormal()) {
        return;
    }
    RequireTask(TaskChannel::kProxyRequest);
    ProxyMsgHeader_t message;
    InitProxyMsgHeader(message);
    message.number = kProxyMsgPresetCount;
    message.value = m_PCom.mgmtpt_id;
    // The Proxy's own count stays unchanged here. It follows only when the sub unit's count
    // arrives through OnRemoteCount.
    message.data[0] = count;
    PostProxyRequest(m_PCom.mira_no, &message);
}

void CPntCorePiProxy::OnRemoteCount(const PiCountRecord_t& record) {
    CUtlSemaphore guard(this);
    // Records of another kind are dropped: {2, 9} changes nothing, {1, 9} sets the count to 9.
    if (record.kind == 1) {
        SetCount(record.count);
    }
}
