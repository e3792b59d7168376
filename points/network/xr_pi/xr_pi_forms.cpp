// The Local pulse input ("XrPi") with its Proxy form ("XrPi-P"), and the
// Remote pulse input ("XrPi-R"), which keeps neither entries nor ring.
#include <algorithm>

#include "foundation/framework/semaphore.h"
#include "points/core/point_clock.h"
#include "points/kind/proxy_link.h"
#include "points/network/xr_link/xr_local_defaults.h"
#include "points/network/xr_pi/xr_pi.h"

namespace {

// The meter flags of byte 15 and the status bits they give.
constexpr struct {
    uint8_t flag;
    int32_t bit;
} kMeterFlags[] = {{0x02, 256}, {0x04, 512}, {0x08, 1024}};

}  // namespace

// ---- Local and Proxy ----

CPntXrPiLocal::CPntXrPiLocal() {
    SetXrLocalDefaults(m_PCom);
}

// Entry times are checked against the present before registration, so an entry dated too far ahead
// is gone by the time the manager holds the point.
bool CPntXrPiLocal::AfterLoad(int32_t /*periodic*/) {
    m_Pulse.CheckEntryTime(PointNow());
    return Register();
}

void CPntXrPiLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
}

void CPntXrPiLocal::AddTrendSample(int32_t time) {
    CUtlSemaphore guard(this);
    if (m_pTrendRing != nullptr) {
        StoreTrendEntry(time, m_Pulse.GetCount());
    }
}

// The timeout goes through SetLinkState rather than writing m_LinkState, so the change to 0 is
// made under the guard and takes the same steps as one from a frame.
void CPntXrPiLocal::StartRunTimeout() {
    EndRunWaitWith([this] { SetLinkState(0); });
}

// The day's entry is closed whatever the flag says; flag 1 only holds back the trend sample, which
// also needs a ring.
void CPntXrPiLocal::CloseDailyData(int32_t time, int32_t flag) {
    CUtlSemaphore guard(this);
    m_Pulse.CloseEntry(time);
    if (m_pTrendRing != nullptr && flag != 1) {
        StoreTrendEntry(time, m_Pulse.GetCount());
    }
}

// The three meter bits share one setting. The match is by equality, so a combined mask such as 256
// | 512 = 768 finds nothing and gives 0.
int32_t CPntXrPiLocal::GetAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    for (const auto& meter : kMeterFlags) {
        if (meter.bit == bit) {
            return m_PCom.equipment_value;
        }
    }
    return 0;
}

void CPntXrPiLocal::OnPulseData(XrReport<18> data) {
    CUtlSemaphore guard(this);
    for (const auto& meter : kMeterFlags) {
        // Each frame writes all three bits, clearing as well as setting: byte 15 = 0x0A gives 256
        // and 1024 and clears 512.
        SetStatusBits(meter.bit, (data[15] & meter.flag) != 0 ? 1 : 0);
    }
    TakeMeterFrame(data);
    // SetLinkState takes the guard again while it is held here, so the lock has to admit its own
    // holder.
    SetLinkState(m_LinkState.AfterData());
}

void CPntXrPiLocal::SetLinkState(int32_t state) {
    CUtlSemaphore guard(this);
    if (ApplyXrLinkState(*this, m_LinkState, state, true)) {
        ResumeRunCommon();
    }
}

PulseData_t CPntXrPiLocal::GetPulseEntry(int32_t index) {
    CUtlSemaphore guard(this);
    // An index outside the ring of entries gives a zeroed entry instead of reading past the array.
    return index >= 0 && index < kPulseEntries ? m_Pulse.GetEntries()[index] : PulseData_t{};
}

int32_t CPntXrPiLocal::GetPulseIndex() {
    CUtlSemaphore guard(this);
    return m_Pulse.GetIndex();
}

// ---- Remote ----

bool CPntXrPiRemote::AfterLoad(int32_t /*periodic*/) {
    return Register();
}

void CPntXrPiRemote::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
    NotifyState();
}

// Unlike the Local form, this one leaves the flags of byte 15 alone and sets no status bits from
// them.
void CPntXrPiRemote::OnPulseData(XrReport<18> data) {
    CUtlSemaphore guard(this);
    TakeMeterFrame(data);
    SetLinkState(m_LinkState.AfterData());
}

void CPntXrPiRemote::SetLinkState(int32_t state) {
    TakeRemoteXrLink(*this, m_LinkState, state);
}
