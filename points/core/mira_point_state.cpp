// The point base's state rules: operation permission, communication state,
// error code, status word, run state, emergency stops, interlocks and the
// values last reported.
#include "foundation/framework/semaphore.h"
#include "foundation/time/utl_time.h"
#include "points/core/mira_point.h"
#include "stores/config/sys_init.h"

namespace {

// Data-control sources that may operate a point whose data control is off.
bool MayOperateDataCtrlOff(const OpSource_t* source) {
    // A null source counts as one without this right, so a caller that names no source is refused
    // while data control is off.
    return source != nullptr && (source->kind == 6 || source->kind == 20);
}

int32_t NowSeconds() {
    return CUtlTime::Now().GetSeconds();
}

// The status bits whose changes are notified.
constexpr int32_t kWatchedStatusBits[] = {1,   2,   4,    8,    16,   32,     64,
                                          256, 512, 1024, 4096, 8192, 0x4000, 0x8000};

// Bit n of a 32-bit mask, n taken modulo 32 (negative numbers included).
uint32_t StopBit(int32_t n) {
    // The cast comes before the mask so that a negative number wraps: -1 becomes 0xFFFFFFFF and
    // then 31, while 35 becomes 3. The shift therefore stays within 0 to 31, as the language
    // requires for a 32-bit value.
    return uint32_t{1} << (static_cast<uint32_t>(n) & 31u);
}

}  // namespace

bool CMiraPoint::IsOperable(const OpSource_t* source) {
    CUtlSemaphore guard(this);
    // Tested first, so a disabled point refuses every source, kinds 6 and 20 included. Those two
    // kinds get past the data control test only; run state and communication still bind them.
    if (m_nDisable == 1) {
        return false;
    }
    if (!MayOperateDataCtrlOff(source) && m_PCom.data_ctrl_off == 1) {
        return false;
    }
    return IsRunStateOperable() && IsCommNormal();
}

bool CMiraPoint::IsRunStateOperable() {
    CUtlSemaphore guard(this);
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no arguments.
    return ::IsRunStateOperable(m_nRunState, m_PCom.restriction_setting);
}

void CMiraPoint::SetCommState(CommState state) {
    CUtlSemaphore guard(this);
    if (state == m_nCommState) {
        return;
    }
    m_nCommState = state;
    // The building-automation report does not depend on data control, so it is made before that
    // test.
    if (state == CommState::kLost) {
        NotifyComMalfunc();
    }
    if (!IsDataCtrlOff()) {
        NotifyCommState(state);
        if (state == CommState::kLost) {
            // Taken only on the change to lost, because an unchanged state returns above. Later
            // changes of the error code or status word during the loss leave the saved pair as it
            // was.
            m_nSavedErrorCode = m_nErrorCode;
            m_nSavedStatus = m_nStatus;
        }
    }
}

void CMiraPoint::SetErrorCode(int32_t code) {
    CUtlSemaphore guard(this);
    if (code == m_nErrorCode) {
        return;
    }
    const int32_t old_code = m_nErrorCode;
    m_nErrorCode = code;
    const bool data_ctrl_off = IsDataCtrlOff();
    // Code 0 makes no report and no stamp, so the latest malfunction stays readable after the
    // error has cleared.
    if (code != 0) {
        // The called methods take this object's lock again while it is held here, so the lock has
        // to nest within one thread.
        ReportEquipMalfunc(code);
        const MalfuncRecord_t stamp{NowSeconds(), 0, code};
        m_LatestMalfunc = stamp;
        // The second record follows only malfunctions that came while data control was on; the
        // first takes them all.
        if (!data_ctrl_off) {
            m_LatestMalfuncDc = stamp;
        }
    }
    if (!data_ctrl_off && IsCommNormal()) {
        ReportStateChange(code, old_code);
        if (code != 0) {
            // Keeps the status word of this moment as the base that UpdateErrorCode compares with
            // when the error clears.
            m_nStatusAtError = m_nStatus;
        }
    }
}

void CMiraPoint::UpdateErrorCode(int32_t code) {
    CUtlSemaphore guard(this);
    if (code == m_nErrorCode) {
        return;
    }
    SetErrorCode(code);
    // Once the error is gone, the status word is compared with the one kept at the error. With
    // 0x40 kept and 0x42 now, bit 2 counts as changed. The early return above keeps a repeated 0
    // from doing this again.
    if (code == 0) {
        NotifyStatusBitChanges(m_nStatusAtError);
    }
}

void CMiraPoint::SetStatusBits(int32_t mask, int32_t on) {
    CUtlSemaphore guard(this);
    const int32_t old_word = m_nStatus;
    const int32_t new_word = on != 0 ? (old_word | mask) : (old_word & ~mask);
    // Setting bits that are already set, or clearing bits already clear, ends here, so a
    // malfunction is stamped and reported only when the word really changes.
    if (new_word == old_word) {
        return;
    }
    m_nStatus = new_word;
    const bool data_ctrl_off = IsDataCtrlOff();
    // Any non-zero value sets the bits, but only exactly 1 also reports and stamps the
    // malfunction.
    if (on == 1) {
        NotifyOnOffMalfunc(mask);
        // The mask is compared as a whole, so a stamp needs a call with exactly one of the alarm
        // bits.
        if (mask == kStatusAlarm1 || mask == kStatusAlarm2) {
            const MalfuncRecord_t stamp{NowSeconds(), mask, 0};
            m_LatestMalfunc = stamp;
            if (!data_ctrl_off) {
                m_LatestMalfuncDc = stamp;
            }
        }
    }
    if (!data_ctrl_off && IsCommNormal()) {
        NotifyStatusBitChanges(old_word);
    }
}

void CMiraPoint::NotifyStatusBitChanges(int32_t old_word) {
    CUtlSemaphore guard(this);
    // These conditions are tested here again because UpdateErrorCode calls without testing them
    // itself.
    if (GetMyZorNo() != 0 || !IsCommNormal() || IsDataCtrlOff()) {
        return;
    }
    const int32_t changed = old_word ^ m_nStatus;
    for (int32_t bit : kWatchedStatusBits) {
        if ((changed & bit) != 0) {
            GetAlarmSetting(bit);  // the receiver of the notice would carry it
        }
    }
    // The whole word is kept, including bits outside the watched list such as 128. On the early
    // return above it stays at the last word that got through.
    m_nNotifiedStatus = m_nStatus;
}

void CMiraPoint::SetRunState(RunState state) {
    CUtlSemaphore guard(this);
    if (state == m_nRunState) {
        return;
    }
    m_nRunState = state;
    NotifyRunState();
}

void CMiraPoint::SetEmgStopTarget(int32_t n, int32_t on) {
    CUtlSemaphore guard(this);
    const uint32_t old_mask = m_PCom.emergency_stop_targets;
    if (on == 1) {
        m_PCom.emergency_stop_targets |= StopBit(n);
    } else {
        m_PCom.emergency_stop_targets &= ~StopBit(n);
    }
    // A change is announced only if the mask differs, so marking the same target twice announces
    // once.
    if (m_PCom.emergency_stop_targets != old_mask) {
        NotifyChange();
    }
}

bool CMiraPoint::IsEmgStopTarget(int32_t n) {
    CUtlSemaphore guard(this);
    return (m_PCom.emergency_stop_targets & StopBit(n)) != 0;
}

void CMiraPoint::SetEmgStopActive(int32_t n, int32_t on) {
    CUtlSemaphore guard(this);
    // A stop that is not a target of this point is ignored, whether it goes on or off.
    if ((m_PCom.emergency_stop_targets & StopBit(n)) == 0) {
        return;
    }
    const bool was_active = m_nActiveEmgStops != 0;
    if (on == 1) {
        m_nActiveEmgStops |= StopBit(n);
    } else {
        m_nActiveEmgStops &= ~StopBit(n);
    }
    // The reaction follows the first stop to come and the last to go. With stop 2 on, stop 3 on,
    // stop 2 off and stop 3 off, OnEmgStop gets 1 at the first step and 0 at the last.
    const bool is_active = m_nActiveEmgStops != 0;
    if (is_active != was_active) {
        OnEmgStop(is_active ? 1 : 0);
    }
}

bool CMiraPoint::IsEmgStopActive() {
    CUtlSemaphore guard(this);
    return m_nActiveEmgStops != 0;
}

bool CMiraPoint::CheckInterlock(const Wat_t& watch) {
    CUtlSemaphore guard(this);
    // This test must stay ahead of the next one, or m_bPastInterlock would let an always refused
    // watch through.
    if (watch.interlock_point == kInterlockAlwaysRefused) {
        return false;
    }
    if (m_bPastInterlock || watch.interlock_point == kInterlockNone) {
        return true;
    }
    const int32_t source = GetPointOnOff(watch.interlock_point);
    // Conditions 0 and 3, like 1 and 2, differ only when the source is neither 0 nor 1: then 1 and
    // 3 allow, while 0 and 2 refuse. An unknown condition allows.
    switch (watch.interlock_condition) {
        case 0:
            return source == 1;
        case 1:
            return source != 1;
        case 2:
            return source == 0;
        case 3:
            return source != 0;
        default:
            return true;
    }
}

void CMiraPoint::SetReportedOnOff(int32_t on_off) {
    CUtlSemaphore guard(this);
    if (on_off == 0 || on_off == 1) {
        m_nReportedOnOff = on_off;
    }
}

void CMiraPoint::ReportOnOffChange(int32_t on_off) {
    CUtlSemaphore guard(this);
    // Unlike SetReportedOnOff, this keeps nothing while data control is off.
    if (IsDataCtrlOff() || (on_off != 0 && on_off != 1)) {
        return;
    }
    GetOperationSource(NowSeconds(), on_off);
    m_nReportedOnOff = on_off;
}

void CMiraPoint::ReportStateChange(int32_t new_state, int32_t old_state) {
    CUtlSemaphore guard(this);
    if (new_state != old_state && !IsDataCtrlOff()) {
        m_nReportedState = new_state;
    }
}

// The controller's event storage, which these notices feed, is not part of
// this system: each only holds the lock.

void CMiraPoint::PowerUpNotify(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::NotifyState() {
    CUtlSemaphore guard(this);
}

void CMiraPoint::NotifyRunState() {
    CUtlSemaphore guard(this);
}

void CMiraPoint::NotifyCommState(CommState /*state*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::NotifyUpdate() {
    CUtlSemaphore guard(this);
}

void CMiraPoint::NotifyAlarmBits() {
    CUtlSemaphore guard(this);
}

void CMiraPoint::NotifyStatusBitDiff(int32_t /*word*/, int32_t /*flag*/) {
    CUtlSemaphore guard(this);
}

// ---- Bodies shared by several kinds ----

bool CMiraPoint::ResumeRunCommon() {
    // ResumeRunWith decides from the run state whether the start is due; the function passed in
    // only says what that start does.
    return ResumeRunWith([this] { SetRunState(RunState::kRunning); });
}

void CMiraPoint::OnOverRunningTimer(int32_t id) {
    CUtlSemaphore guard(this);
    if (id != m_nOverRunTimer) {
        return;
    }
    // The timer is marked idle before the status changes, so a second expiry with the same id no
    // longer matches and is dropped.
    m_nOverRunTimer = -1;
    if ((m_nStatus & kStatusOverRunning) == 0) {
        // The value has to be 1, since any other non-zero value would set the bit without the
        // building-automation report.
        SetStatusBits(kStatusOverRunning, 1);
    }
}

int32_t CMiraPoint::GetOnOffAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    switch (bit) {
        case kStatusIllegalOn:
            return m_Wat.illegal_on_setting;
        case kStatusIllegalOff:
            return m_Wat.illegal_off_setting;
        case kStatusOnFailure:
            return m_Wat.on_fail_setting;
        case kStatusOffFailure:
            return m_Wat.off_fail_setting;
        case kStatusOverRunning:
            return m_Lim.over_running_setting;
        default:
            return 0;
    }
}

int32_t CMiraPoint::GetInputAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    // For inputs only the over-running bit has a setting; the on/off failure bits that
    // GetOnOffAlarmSetting knows give 0 here.
    return bit == kStatusOverRunning ? m_Lim.over_running_setting : 0;
}
