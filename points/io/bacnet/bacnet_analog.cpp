/*
 * Makes the real value reported for a watched object the present value of an analog point. Reports
 * come in through TakeValue, which passes real values to OnPresentValue, where an unchanged value
 * is dropped. The input holds a value to its range as it arrives and then checks the limits; the
 * output stores it as reported and applies its limits on reading. After a load, each point must be
 * added to the manager before its record's identifiers are taken.
 */
#include "points/io/bacnet/bacnet_analog.h"

#include "points/core/point_clock.h"

namespace {

constexpr int32_t kBACnetRawMax = 4095;

// The value held to [low, high], the low bound first.
float HeldTo(float value, float low, float high) {
    if (value < low) {
        value = low;
    }
    // The high bound wins when the bounds cross: 7 held to low 10 and high 5 is first raised to 10
    // and then cut to 5.
    return value > high ? high : value;
}

}  // namespace

// ---- Input ----

CPntBACnetAi::CPntBACnetAi() : CPntBACnetOneObject(kBACnetRawMax) {}

int32_t CPntBACnetAi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeBACnetAi;
}

float CPntBACnetAi::GetCurrentValue() {
    CUtlSemaphore guard(this);
    return m_fPresent;
}

RecordParts CPntBACnetAi::Parts() {
    RecordParts parts;
    FillInputParts(parts);
    parts.Keep(kBACnetAi, m_Ref);
    return parts;
}

bool CPntBACnetAiLocal::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    if (!AddToManager()) {
        return false;
    }
    TakeRecordIds();
    return true;
}

void CPntBACnetAiLocal::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    TakeCommState(state);
}

void CPntBACnetAiLocal::OnPresentValue(float value) {
    CUtlSemaphore guard(this);
    // Held before it is compared: with a range of 0 to 100 and a present value of 100, a report of
    // 120 becomes 100 and counts as unchanged.
    const float held = HeldTo(value, m_AiCom.range_low, m_AiCom.range_high);
    if (held == m_fPresent) {
        return;
    }
    m_fPresent = held;
    m_nValueReceived = 1;
    CheckLimits(m_AiWat.dead_band);
}

void CPntBACnetAiLocal::OnErrorReport(int32_t code) {
    CUtlSemaphore guard(this);
    if (code == m_nErrorCode) {
        return;
    }
    SetErrorCode(code);
    if (code == 0) {
        // The code is already 0 when the limits are checked, and the check gets 0 in place of the
        // record's dead band.
        CheckLimits(0.0f);
    }
}

void CPntBACnetAiLocal::TakeValue(int32_t /*object_id*/, int32_t value_type,
                                  const BACnetValue_t& value) {
    // A report of another value type leaves the present value as it was, though OnValueReport has
    // already marked the object as received.
    if (value_type == kBACnetReal) {
        OnPresentValue(ReportedReal(value, m_AiCom.temp_flag));
    }
}

// ---- Output ----

CPntBACnetAo::CPntBACnetAo() : CPntBACnetOneObject(kBACnetRawMax) {}

int32_t CPntBACnetAo::GetType() {
    CUtlSemaphore guard(this);
    return kTypeBACnetAo;
}

float CPntBACnetAo::GetCurrentValue() {
    CUtlSemaphore guard(this);
    // The marker for "no value yet" must be replaced before the limits are applied, or 1e6 would
    // be cut to the upper limit. With limits of 10 and 50 an output without a report answers 10,
    // since 0 is raised to the lower limit.
    const float present = m_fPresent == kBACnetNoPresentValue ? 0.0f : m_fPresent;
    return HeldTo(present, m_AoCom.lower_limit, m_AoCom.upper_limit);
}

float CPntBACnetAo::GetPresentValue() {
    CUtlSemaphore guard(this);
    return m_fPresent;
}

bool CPntBACnetAo::HasOutputValue() {
    CUtlSemaphore guard(this);
    return m_fPresent != kBACnetNoPresentValue;
}

RecordParts CPntBACnetAo::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.aocom = &m_AoCom;
    parts.Keep(kBACnetAo, m_Ref);
    parts.values = &m_Stored;
    return parts;
}

bool CPntBACnetAoLocal::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    if (!AddToManager()) {
        return false;
    }
    TakeRecordIds();
    SetUpRestore();
    return true;
}

void CPntBACnetAoLocal::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    TakeCommState(state);
}

void CPntBACnetAoLocal::OnPresentValue(float value) {
    CUtlSemaphore guard(this);
    // Compares the values as reported, not as limited: with an upper limit of 100, reports of 120
    // and then 130 are both new, and 100 is kept each time.
    if (value == m_fPresent) {
        return;
    }
    m_fPresent = value;
    // A report equal to the marker 1e6 sets the output back to having no value, and nothing is
    // kept for it.
    if (HasOutputValue()) {
        KeepCurrentValue(GetCurrentValue());
    }
}

void CPntBACnetAoLocal::ExecOutputValue(float /*value*/) {
    CUtlSemaphore guard(this);
    // Neither the value nor the answer is used here: the present value changes when the object
    // reports it, not when an output is executed.
    IsOperable(nullptr);
}

void CPntBACnetAoLocal::OnErrorReport(int32_t code) {
    CUtlSemaphore guard(this);
    if (code != m_nErrorCode) {
        SetErrorCode(code);
    }
}

void CPntBACnetAoLocal::TakeValue(int32_t /*object_id*/, int32_t value_type,
                                  const BACnetValue_t& value) {
    if (value_type == kBACnetReal) {
        OnPresentValue(ReportedReal(value, m_AoCom.temp_flag));
    }
}
