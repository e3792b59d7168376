// The Local digital input ("Di") and its Proxy form ("Di-P"), the main
// unit's image of a sub unit's contact.
#include "foundation/framework/semaphore.h"
#include "points/core/point_clock.h"
#include "points/io/core_dio/core_di.h"
#include "points/kind/digital_change.h"
#include "points/kind/point_timer.h"

namespace {

// The on/off state of a contact level: a level other than 0 and 1 counts
// as 0.
int32_t StateOfLevel(int32_t level, int32_t polarity) {
    return (level == 1) == (polarity != 0) ? 1 : 0;
}

}  // namespace

// ---- Local ----

bool CPntCoreDiLocal::AfterLoad(int32_t /*periodic*/) {
    SetRunState(RunState::kDataBeforeStart);
    CheckDailyDataTime(PointNow());
    if (!AddToManager()) {
        return false;
    }
    // A passive input keeps "not yet known" until its contact is reported.
    if (m_Values.input_use != kInputUsePassive) {
        m_nInputValue = 0;
        if (m_Values.input_use == kInputUseError) {
            SetErrorCode(0);
        } else {
            SetRunning(0);
        }
    }
    return true;
}

void CPntCoreDiLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    if (m_Values.input_use == kInputUsePassive) {
        return;
    }
    PowerUpNotify(flag);
    if (m_Values.input_use != kInputUseError) {
        GetMaxRunTime();
        SetReportedOnOff(GetOnOff());
    }
    NotifyChange();
}

int32_t CPntCoreDiLocal::GetOnOff() {
    CUtlSemaphore guard(this);
    if (!IsCommNormal() || m_nErrorCode != 0 || m_Values.input_use == kInputUseError) {
        return 2;
    }
    return m_nInputValue;
}

RunStart CPntCoreDiLocal::GetRunStart() {
    return RunStart::kAtOnce;
}

void CPntCoreDiLocal::RefreshState() {
    CUtlSemaphore guard(this);
    if (m_Values.input_use == kInputUseError) {
        return;
    }
    GetMaxRunTime();
    GetRunTime();
    GetRunCount();
    ReportOnOffChange(GetOnOff());
}

int32_t CPntCoreDiLocal::GetAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    return GetInputAlarmSetting(bit);
}

void CPntCoreDiLocal::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    if (IsPointTimer(m_nOverRunTimer, id)) {
        OnOverRunningTimer(id);
    }
}

void CPntCoreDiLocal::OnIoCommState(CommState state) {
    CUtlSemaphore guard(this);
    SetCommState(state);
    if (state == CommState::kNormal) {
        // Off until the driver reports the contact again.
        SetInputValue(m_Values.polarity == 0 ? 1 : 0);
    }
}

void CPntCoreDiLocal::SetInputValue(int32_t level) {
    CUtlSemaphore guard(this);
    const int32_t state = StateOfLevel(level, m_Values.polarity);
    if (m_Values.input_use == kInputUseError) {
        // The contact drives the error code, not the on/off.
        if (state != m_nInputValue) {
            m_nInputValue = state;
            SetErrorCode(state);
        }
        return;
    }
    if (m_nErrorCode != 0) {
        SetErrorCode(0);
    }
    if (state == m_nInputValue) {
        return;
    }
    m_nInputValue = state;
    TakeDigitalChange(*this, m_Counter, state, IsCommNormal(), m_Lim.over_running_setting,
                      m_nOverRunTimer);
}

// ---- Proxy ----

bool CPntCoreDiProxy::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    return AddToManager();
}

void CPntCoreDiProxy::OnUnitLinkRestored() {
    CUtlSemaphore guard(this);
    m_Link.RestoreCoreLink(*this);
    if (m_Values.input_use == kInputUseError) {
        ReportStateChange(m_nErrorCode, m_nSavedErrorCode);
    }
    NotifyChangesSinceLoss(*this);
    if (m_Values.input_use != kInputUseError) {
        GetMaxRunTime();
        ReportOnOffChange(GetOnOff());
    }
    ResumeRunCommon();
}

void CPntCoreDiProxy::OnRemoteOnOff(int32_t value) {
    CUtlSemaphore guard(this);
    SetInputValue(value);
}
