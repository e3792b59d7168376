// The computed analog point's kind: what its three forms share.
#include "points/io/pseudo_ai/pseudo_ai.h"

#include <cmath>

#include "foundation/framework/semaphore.h"
#include "foundation/xml/nc_xml_buf.h"
#include "foundation/xml/xml_writers.h"
#include "points/core/loader/point_config.h"
#include "points/core/pnt_manager.h"
#include "points/io/pseudo_ai/pseudo_ai_source.h"

namespace {

// Evaluate tests the link's source kind and the unit's device kind separately and does not compare
// them, so a link of kind 280 can read a unit of kind 281.
constexpr int32_t kSourceKinds[] = {280, 281};
// Ports 0 to 7 are looked up; Evaluate treats a port outside that range as a failed lookup.
constexpr int32_t kXrPortCount = 8;

bool IsSourceKind(int32_t kind) {
    return kind == kSourceKinds[0] || kind == kSourceKinds[1];
}

}  // namespace

CPntPseudoAi::CPntPseudoAi() {
    SetAiDefaults(m_AiCom, m_AiWat, 4095);
}

int32_t CPntPseudoAi::GetType() {
    CUtlSemaphore guard(this);
    return kTypePAi;
}

void CPntPseudoAi::WriteMgmtPointXml(CNcXmlBuf* buffer) {
    // A null buffer writes nothing and returns before the lock is taken.
    if (buffer == nullptr) {
        return;
    }
    CUtlSemaphore guard(this);
    buffer->StartTag("management-point");
    WriteMgmtPtCommon(buffer);
    XmlWriteInt(buffer, "mgmtpt-subtype", m_Values.subtype);
    XmlWriteInt(buffer, "vistra-addr", 0);
    XmlWriteInt(buffer, "parentpt-id", m_Values.parent_id);
    buffer->EndTag("management-point");
}

// Hands out the addresses of the point's own members, not copies. The subtype goes as a pointer
// because the record's values step comes before its link step, so the subtype is known only while
// the record is being read.
RecordParts CPntPseudoAi::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.aicom = &m_AiCom;
    parts.aiwat = &m_AiWat;
    parts.values = &m_Values;
    parts.Keep(kANLinkP, m_Link);
    parts.link_subtype = &m_Values.subtype;
    parts.ai_trend = &m_Trend;
    return parts;
}

// Does nothing here. The Remote form keeps this version, so limits sent to it change nothing.
void CPntPseudoAi::SetAlarmLimits(const AiAlarmLimits_t& /*limits*/) {
    CUtlSemaphore guard(this);
}

void CPntPseudoAi::Evaluate() {
    CUtlSemaphore guard(this);
    // Starting from the current value makes a failed lookup harmless to it: SetValue then sees a
    // move of 0, which is below a positive threshold. The state stays lost unless every step below
    // succeeds.
    float out = m_fCurrent;
    CommState comm = CommState::kLost;
    // The pointer is read once, so the null test and the later calls use the same driver even if
    // the seam is changed meanwhile.
    CPseudoAiNetwork* network = PseudoAiNetwork();
    const int32_t status = network != nullptr ? network->GetStatus() : 0;
    if (network != nullptr && status != 1 && status != 2 && IsSourceKind(m_Link.source_kind) &&
        m_PCom.port_no >= 0 && m_PCom.port_no < kXrPortCount) {
        const std::vector<PseudoAiSourceUnit_t> units =
            network->GetDevices(PointZorNo(), m_PCom.port_no);
        // The unit found is an element of the local list, so it must not be used outside this
        // block.
        const PseudoAiSourceUnit_t* unit = FindPseudoAiSourceUnit(units, m_PCom.concent_addr);
        if (unit != nullptr && IsSourceKind(unit->device_kind) &&
            LookupPseudoAiSource(*unit, m_Link.source_name, out)) {
            comm = CommState::kNormal;
        }
    }
    // The value goes first because the Local form's OnCommValue checks the limits of the current
    // value. Both calls reach the form's override and take the point's lock again inside this one.
    // Data marked not valid still delivers its value here, with the state lost.
    SetValue(out);
    OnCommValue(comm);
}

int32_t CPntPseudoAi::FindParent() {
    CUtlSemaphore guard(this);
    // The result replaces the stored parent even when it is null, so a parent filed later is found
    // by calling this again.
    m_pParent = CPntManager::getObj()->FindPointById(m_Values.parent_id);
    return m_pParent != nullptr ? 1 : 0;
}

void CPntPseudoAi::SetValue(float /*value*/) {
    CUtlSemaphore guard(this);
}

void CPntPseudoAi::OnErrorValue(int32_t /*code*/) {
    CUtlSemaphore guard(this);
}

void CPntPseudoAi::OnCommValue(CommState /*state*/) {
    CUtlSemaphore guard(this);
}

void CPntPseudoAi::SetAlarmWatch(int32_t /*on*/) {
    CUtlSemaphore guard(this);
}

void CPntPseudoAi::OnRemoteAiValue(float /*value*/) {
    CUtlSemaphore guard(this);
}

bool CPntPseudoAi::TakeValue(float value) {
    CUtlSemaphore guard(this);
    // The move is measured from the last taken value, so small refused moves add up. With
    // threshold 0.1 and current 0.0, 0.05 is refused and 0.1 is taken.
    if (std::fabs(value - m_fCurrent) < m_Values.threshold) {
        return false;
    }
    m_fCurrent = value;
    return true;
}

void CPntPseudoAi::SampleTrend(int32_t time, int32_t restart) {
    CUtlSemaphore guard(this);
    SampleAiTrend(*this, m_AiCom, m_Trend, time, restart, m_fCurrent);
}

void CPntPseudoAi::CheckLimits(float dead_band) {
    CUtlSemaphore guard(this);
    // Until a first value is taken, the current value is only the initial 0.0, which would raise a
    // false alarm under a lower limit of 20.
    if (m_nReceived == 1) {
        CheckAnalogLimits(*this, m_AiWat, m_nWatch, m_fCurrent, dead_band);
    }
}

float CPntPseudoAi::GetCurrentValue() {
    CUtlSemaphore guard(this);
    return m_fCurrent;
}

AiCom_t CPntPseudoAi::GetAiCom() {
    CUtlSemaphore guard(this);
    return m_AiCom;
}

AiWat_t CPntPseudoAi::GetAiWat() {
    CUtlSemaphore guard(this);
    return m_AiWat;
}

PseudoAiValues_t CPntPseudoAi::GetValues() {
    CUtlSemaphore guard(this);
    return m_Values;
}

ANLinkP_t CPntPseudoAi::GetLink() {
    CUtlSemaphore guard(this);
    return m_Link;
}

int32_t CPntPseudoAi::GetValueReceived() {
    CUtlSemaphore guard(this);
    return m_nReceived;
}

int32_t CPntPseudoAi::GetWatchSwitch() {
    CUtlSemaphore guard(this);
    return m_nWatch;
}

// Null until FindParent has found the parent. The lock covers reading the pointer, not later use
// of the parent.
CMiraPoint* CPntPseudoAi::GetParent() {
    CUtlSemaphore guard(this);
    return m_pParent;
}

int32_t CPntPseudoAi::GetTrendCapacity() {
    CUtlSemaphore guard(this);
    return m_Trend.Capacity();
}

int32_t CPntPseudoAi::GetTrendPosition() {
    CUtlSemaphore guard(this);
    return m_Trend.position;
}

AiTrendData_t CPntPseudoAi::GetTrendSample(int32_t index) {
    CUtlSemaphore guard(this);
    return TrendSampleAt(m_Trend, index);
}
