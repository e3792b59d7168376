// The network analog input's kind: the frame decoders, the value step and
// the link state that its forms share.
#include "points/network/xr_aio/xr_ai.h"

#include <algorithm>
#include <cmath>

#include "foundation/framework/semaphore.h"

namespace {

constexpr int32_t kValueByte = 7;
constexpr uint8_t kNoValue = 0x80;
constexpr int32_t kFlagsByte = 19;

// Engineering units per raw count: a range of 0 to 100 with raw_max 1000 gives 0.1. Replacing a
// maximum of zero or less by 1 avoids a division by zero.
float RawStep(const AiCom_t& com) {
    const int32_t raw_max = com.raw_max > 0 ? com.raw_max : 1;
    return (com.range_high - com.range_low) / static_cast<float>(raw_max);
}

}  // namespace

std::optional<float> DecodeXrAiValue(const AiCom_t& com, int32_t data_format, XrAiFrame frame) {
    const uint8_t head = frame[kValueByte];
    if ((head & kNoValue) != 0) {
        return std::nullopt;
    }
    if (data_format == 1) {
        // Ten bits, two from the head byte and eight from the next: 0x02 and 0x10 make 2 x 256 +
        // 16 = 528, or 52.8 with a step of 0.1 and a low end of 0.
        const int32_t raw = (head & 0x03) * 256 + frame[kValueByte + 1];
        return static_cast<float>(raw) * RawStep(com) + com.range_low;
    }
    // Sign and magnitude, not two's complement: head 0x40 with 0x14 and 0x80 gives 5248 / 256 =
    // 20.5, and bit 6 makes it -20.5.
    const int32_t magnitude =
        (head & 0x0F) * 65536 + frame[kValueByte + 1] * 256 + frame[kValueByte + 2];
    const float value = static_cast<float>(magnitude) / 256.0f;
    return (head & 0x40) != 0 ? -value : value;
}

XrErrorPair_t DecodeXrAnalogError(uint8_t flags, uint8_t high, uint8_t low) {
    const int32_t bits = flags & 0x1F;
    if (bits == 0) {
        return {};
    }
    // The most serious flag wins when several are set: flags 0x05 with high 2 and low 3 give kind
    // 3 and code 2 x 256 + 1 = 513.
    const int32_t kind = (bits & 0x01) != 0 ? 3 : ((bits & 0x06) != 0 ? 2 : 1);
    return {kind, high * 256 + (low & 0x01)};
}

XrErrorPair_t DecodeXrAiError(XrAiFrame frame) {
    // Flags are tested first, so an error sent by the device takes precedence over the general
    // code 64 for a missing value.
    if ((frame[kFlagsByte] & 0x1F) != 0) {
        return DecodeXrAnalogError(frame[kFlagsByte], frame[kFlagsByte + 1], frame[kFlagsByte + 2]);
    }
    if ((frame[kValueByte] & kNoValue) != 0) {
        return {3, 64};
    }
    return {};
}

CPntXrAi::CPntXrAi() : CPntAnalogInput<CPntXrRecordPoint>(1023) {}

int32_t CPntXrAi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeXrAi;
}

void CPntXrAi::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    // AfterComm only works out the next state; the virtual SetLinkState lets each form apply it in
    // its own way.
    SetLinkState(m_LinkState.AfterComm(state));
}

float CPntXrAi::GetCurrentValue() {
    CUtlSemaphore guard(this);
    return m_fValue;
}

int32_t CPntXrAi::GetDataFormat() {
    CUtlSemaphore guard(this);
    return m_Values.data_format;
}

int32_t CPntXrAi::GetLinkState() {
    CUtlSemaphore guard(this);
    return m_LinkState.Get();
}

int32_t CPntXrAi::GetDataFlag() {
    CUtlSemaphore guard(this);
    return m_nDataFlag;
}

RecordParts CPntXrAi::Parts() {
    RecordParts parts;
    FillInputParts(parts);
    parts.values = &m_Values;
    return parts;
}

bool CPntXrAi::StoreFrame(XrAiFrame frame) {
    CUtlSemaphore guard(this);
    if (std::equal(frame.begin(), frame.end(), m_Frame)) {
        return false;
    }
    std::copy(frame.begin(), frame.end(), m_Frame);
    // The Remote form's OnTrendTick reads this flag before it decodes an error from the stored
    // frame.
    m_nDataFlag = 1;
    return true;
}

bool CPntXrAi::UpdateValue(float value) {
    CUtlSemaphore guard(this);
    const float step = m_Values.data_format == 1 ? RawStep(m_AiCom) : 0.001f;
    // Written as a negated >= so that a NaN, which fails every comparison, is refused. The initial
    // 99999 lets an ordinary first reading through, and one 1/256 step (about 0.0039) exceeds the
    // 0.001 threshold.
    if (!(std::fabs(value - m_fValue) >= step)) {
        return false;
    }
    m_fValue = value;
    m_nValueReceived = 1;
    return true;
}
