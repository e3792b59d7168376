// The Local analog output ("Ao"): a channel of the controller's own analog
// driver on the main unit.
#include "foundation/framework/semaphore.h"
#include "points/io/core_ai/core_ao.h"
#include "points/kind/comm_change.h"

// Carries an output value across a restart: AfterLoad turns the saved value into a restore
// request, StartOutput acts on it when the point starts to run, and StoreRestoreState replaces the
// saved value with the present one. In between, reported raw counts and communication changes
// refresh the current value. A failed registration ends the load before any request is set.
bool CPntCoreAoLocal::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    if (m_AoCom.restore_setting != 0) {
        SetRestoreRequest(0);
    } else if (m_Saved.saved > 99999.0f) {
        SetRestoreRequest(-1);
    } else {
        m_fRestore = m_Saved.saved;
        SetRestoreRequest(1);
    }
    return true;
}

void CPntCoreAoLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
    SetCurrentValue(GetEngValue());
    NotifyChange();
}

void CPntCoreAoLocal::StartOutput() {
    CUtlSemaphore guard(this);
    SetRunState(RunState::kRunning);
    if (IsRestorePending()) {
        DriveOutput(m_fRestore);
    }
    // Cleared whether or not a value was driven, so a later start does not repeat the restore; a
    // request of -1 becomes 0 too.
    SetRestoreRequest(0);
}

void CPntCoreAoLocal::StartKindRun() {
    StartOutput();
}

void CPntCoreAoLocal::StoreRestoreState() {
    CUtlSemaphore guard(this);
    m_Saved.saved = m_nRawCount == kAoNoRawCount ? kAoNoSavedValue : GetEngValue();
}

void CPntCoreAoLocal::OnRawValue(int32_t raw) {
    CUtlSemaphore guard(this);
    // Stored first, since GetEngValue and SetCurrentValue both read it.
    m_nRawCount = raw;
    SetCurrentValue(GetEngValue());
}

void CPntCoreAoLocal::OnCommValue(CommState state) {
    CUtlSemaphore guard(this);
    if (!TakeCommReturn(*this, state)) {
        return;
    }
    SetCurrentValue(GetEngValue());
    ResumeRunWith([this] { StartOutput(); });
}

void CPntCoreAoLocal::SetRestoreValue(float value) {
    CUtlSemaphore guard(this);
    if (m_AoCom.restore_setting == 1) {
        m_fRestore = value;
        SetRestoreRequest(1);
    }
}
