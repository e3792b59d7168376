// The start of a ventilator (after loading, or when its unit comes back)
// with its pending restore operation and setting, the emergency stop, the
// timers, the operation lock and the resend and refresh requests.
#include "foundation/framework/semaphore.h"
#include "points/kind/on_off_watch.h"
#include "points/kind/point_timer.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/vent/pnt_xr_vent.h"

// Sets the starting point for later change reports: the status record, the ventilation setting and
// the on/off state are all taken as they stand now, under one hold of the lock.
void CPntXrVentLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
    NoteStatusChange(GetStatusRecord());
    ReportVentSetting();
    SetReportedOnOff(GetOnOff());
    NotifyChange();
}

void CPntXrVentLocal::StartKindRun() {
    StartVentWithRestore();
}

// Shared by the normal start and by the return of communication in OnCommState. The first callback
// asks for a refresh only while communication is normal; the second applies the setting left
// pending by the restore.
void CPntXrVentLocal::StartVentWithRestore() {
    StartWithRestore(
        [this] {
            if (IsCommNormal()) {
                SendRefreshFrame();
            }
        },
        [this] { ApplyVentSetting(m_PendingSetting); });
}

void CPntXrVentLocal::OnEmgStop(int32_t active) {
    HoldOffDuringEmgStop(active);
}

void CPntXrVentLocal::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    // The order decides who owns a timer: the emergency-stop repeat first, then the on/off watch,
    // and only an id that neither takes reaches the over-running timer.
    if (RepeatEmgStopOff(id)) {
        return;
    }
    if (COnOffWatch::TakeTimer(*this, id,
                               [this] { return GetOnOffFromStatus(this, GetPollBlock()); })) {
        return;
    }
    OnOverRunningTimer(id);
}

int32_t CPntXrVentLocal::SetOperationLock(int32_t value) {
    return LockOff(value);
}

int32_t CPntXrVentLocal::GetAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    // Inhibition comes before the bit is looked at, so it hides the 4096 answer as well.
    if (IsInhibited() == 1) {
        return 0;
    }
    if (bit == 4096) {
        return m_PCom.com_value;
    }
    return GetOnOffAlarmSetting(bit);
}

void CPntXrVentLocal::ResendOutput() {
    CUtlSemaphore guard(this);
    if (IsCommNormal()) {
        SendRefreshFrame();
    }
}

void CPntXrVentLocal::RefreshState() {
    CUtlSemaphore guard(this);
    if (IsCommNormal()) {
        SendRefreshFrame();
    }
    // Unlike ResendOutput, this reports the on/off state and status even when communication is
    // down and no frame was sent.
    ReportOnOffChange(GetOnOff());
    NoteStatusChange(GetStatusRecord());
}
