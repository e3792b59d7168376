// The virtual pulse point's kind: what its three forms share.
#include "points/io/virtual_pi/virtual_pi.h"

#include <cmath>

#include "foundation/framework/semaphore.h"
#include "foundation/time/saturate.h"
#include "points/kind/fixed_port_xml.h"

namespace {

// The square root of three, cut to three decimals. More digits would change the energy added each
// minute.
constexpr double kThreePhase = 1.732;
constexpr double kPowerFactor = 0.92;

}  // namespace

int32_t VirtualPiCountOfTotal(double total) {
    // A total that is not a number, or beyond the count's range, never
    // reaches the conversion unchecked.
    if (std::isnan(total) || total < 0.0) {
        return 0;
    }
    // Adding 0.5 before the floor rounds to the nearest tenth: 12.34 gives 123.9 and so 123, while
    // 12.36 gives 124.1 and so 124.
    return TruncToInt32(std::floor(total * 10.0 + 0.5));
}

CPntVirtualPi::CPntVirtualPi() {
    m_Pulse.GetPiCom().value3 = 20;
    // One count is a tenth of a kilowatt-hour, so this scale must agree with the factor 10 in
    // VirtualPiCountOfTotal.
    m_Pulse.GetPiCom().scale = 0.1f;
}

int32_t CPntVirtualPi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeVirtualPi;
}

int32_t CPntVirtualPi::GetVistraAddress() {
    CUtlSemaphore guard(this);
    return m_Values.vistra_address;
}

void CPntVirtualPi::WriteMgmtPointXml(CNcXmlBuf* buffer) {
    CUtlSemaphore guard(this);
    WriteFixedPortMgmtPoint(*this, buffer, m_Values.vistra_address);
}

// The parts are addresses of this point's own members, not copies, so they are valid only as long
// as the point lives.
RecordParts CPntVirtualPi::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.picom = &m_Pulse.GetPiCom();
    parts.values = &m_Values;
    parts.index = &m_Pulse.GetIndex();
    parts.pulse = &m_Pulse.GetEntries();
    parts.ring = &m_pTrendRing;
    return parts;
}

int32_t CPntVirtualPi::IsCountValid() {
    CUtlSemaphore guard(this);
    return IsCommNormal() ? 1 : 0;
}

void CPntVirtualPi::SetCount(int32_t count) {
    CUtlSemaphore guard(this);
    m_Pulse.SetCount(count);
}

void CPntVirtualPi::PresetCount(int32_t /*count*/) {
    CUtlSemaphore guard(this);
}

void CPntVirtualPi::OnCommValue(CommState state) {
    CUtlSemaphore guard(this);
    // The state is stored before the notification, so whoever is told reads the new one.
    SetCommState(state);
    NotifyState();
}

void CPntVirtualPi::LinkOutdoorUnit() {
    CUtlSemaphore guard(this);
}

void CPntVirtualPi::Accumulate() {
    CUtlSemaphore guard(this);
}

void CPntVirtualPi::OnRemoteCount(const PiCountRecord_t& /*record*/) {
    CUtlSemaphore guard(this);
}

// Volts times amperes times the two factors gives watts, then kilowatts; the idle power is added
// and a sixtieth is one minute's energy. At 200 V, 10 A and no idle power that is 3.18688 kW, or
// about 0.0531 kWh.
double CPntVirtualPi::PowerPerMinute(float current) {
    CUtlSemaphore guard(this);
    const double power =
        ((static_cast<double>(m_Values.voltage) * current * kThreePhase * kPowerFactor) / 1000.0 +
         m_Values.idle_power) /
        60.0;
    // Not a number (from a current or settings that are not) adds nothing.
    return power > 0.0 ? power : 0.0;
}

void CPntVirtualPi::LoadTotal() {
    CUtlSemaphore guard(this);
    // Loading also fills in m_Blocks, which a later store needs. A port or address out of range
    // gives offset -1, hence a total of 0 and no block touched.
    m_dTotal =
        VirtualPiLoadTotal(m_Blocks, VirtualPiSlotOffset(m_PCom.port_no, m_PCom.concent_addr));
    // The count is derived from the restored total, so the two agree from the start.
    SetCount(VirtualPiCountOfTotal(m_dTotal));
}

int32_t CPntVirtualPi::GetCount() {
    CUtlSemaphore guard(this);
    return m_Pulse.GetCount();
}

PiCom_t CPntVirtualPi::GetPiCom() {
    CUtlSemaphore guard(this);
    return m_Pulse.GetPiCom();
}

VirtualPiValues_t CPntVirtualPi::GetValues() {
    CUtlSemaphore guard(this);
    return m_Values;
}

double CPntVirtualPi::GetTotal() {
    CUtlSemaphore guard(this);
    return m_dTotal;
}

PulseData_t CPntVirtualPi::GetPulseEntry(int32_t index) {
    CUtlSemaphore guard(this);
    // An index outside the entries gives a blank entry instead of reading past the array.
    if (index < 0 || index >= kPulseEntries) {
        return PulseData_t{};
    }
    return m_Pulse.GetEntries()[index];
}

int32_t CPntVirtualPi::GetPulseIndex() {
    CUtlSemaphore guard(this);
    return m_Pulse.GetIndex();
}

VirtualPiBlockIds CPntVirtualPi::GetBlockIds() {
    CUtlSemaphore guard(this);
    return m_Blocks;
}
