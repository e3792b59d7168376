// The controller analog input's kind: what its forms share.
#include "points/io/core_ai/core_ai.h"

#include <algorithm>
#include <limits>

#include "foundation/framework/semaphore.h"
#include "foundation/strings/text_helpers.h"
#include "foundation/time/utl_time.h"

CPntCoreAi::CPntCoreAi() {
    m_AiCom.sampling_interval = 5;
    m_AiCom.trend_switch = 1;
    m_AiCom.range_low = 0.0f;
    m_AiCom.range_high = 100.0f;
    m_AiCom.raw_max = 4095;
    CopyWideText(u"---", m_AiCom.unit_text, 8);
    CopyWideText(u"NoName", m_AiCom.name, 24);
    m_AiWat.value2 = 60;
    m_AiWat.upper_limit = 100.0f;
    m_AiWat.lower_limit = 0.0f;
    m_AiWat.dead_band = 5.0f;
}

int32_t CPntCoreAi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeCoreAi;
}

float CPntCoreAi::GetEngValue() {
    CUtlSemaphore guard(this);
    // A raw maximum of 0 gives an infinite step; the float keeps it.
    const double step = (static_cast<double>(m_AiCom.range_high) - m_AiCom.range_low) /
                        static_cast<double>(m_AiCom.raw_max);
    return static_cast<float>(m_nRawCount * step + m_AiCom.range_low);
}

void CPntCoreAi::SetAlarmLimits(const AiAlarmLimits_t& /*limits*/) {
    CUtlSemaphore guard(this);
}

void CPntCoreAi::SetAlarmWatch(int32_t /*on*/) {
    CUtlSemaphore guard(this);
}

RecordParts CPntCoreAi::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.aicom = &m_AiCom;
    parts.aiwat = &m_AiWat;
    parts.ai_trend = &m_Trend;
    return parts;
}

void CPntCoreAi::CheckLimits(float dead_band) {
    CUtlSemaphore guard(this);
    if (m_nCommState != 1 || m_nErrorCode != 0 || m_nWatch == 0 ||
        (m_AiWat.upper_alarm_setting == 0 && m_AiWat.lower_alarm_setting == 0)) {
        return;
    }
    const float value = GetEngValue();
    if ((m_nStatus & kStatusAlarm1) != 0 && m_AiWat.upper_limit - dead_band > value) {
        SetStatusBits(kStatusAlarm1, 0);
    }
    if ((m_nStatus & kStatusAlarm2) != 0 && dead_band + m_AiWat.lower_limit < value) {
        SetStatusBits(kStatusAlarm2, 0);
    }
    if ((m_nStatus & kStatusAlarm1) == 0 && m_AiWat.upper_alarm_setting != 0 &&
        m_AiWat.upper_limit < value) {
        SetStatusBits(kStatusAlarm1, 1);
    }
    if ((m_nStatus & kStatusAlarm2) == 0 && m_AiWat.lower_alarm_setting != 0 &&
        m_AiWat.lower_limit > value) {
        SetStatusBits(kStatusAlarm2, 1);
    }
}

void CPntCoreAi::SampleTrend(int32_t time, int32_t restart) {
    CUtlSemaphore guard(this);
    if (restart != 0) {
        if (m_AiCom.sampling_interval == 0) {
            m_AiCom.sampling_interval = 5;
        }
        // Widened: a negative interval from the record must not overflow.
        const int64_t interval = m_AiCom.sampling_interval;
        const int64_t countdown = interval - CUtlTime(time).GetMinute() % interval;
        m_Trend.countdown = static_cast<int32_t>(std::clamp<int64_t>(
            countdown, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        return;
    }
    // A countdown at 0 or below (a negative interval) samples every minute.
    m_Trend.countdown = m_Trend.countdown > 0 ? m_Trend.countdown - 1 : 0;
    if (m_Trend.countdown > 0) {
        return;
    }
    m_Trend.countdown = m_AiCom.sampling_interval;
    const int32_t capacity = m_Trend.Capacity();
    if (capacity == 0) {
        return;
    }
    if (m_Trend.position < 0 || m_Trend.position >= capacity) {
        m_Trend.position = 0;
    }
    AiTrendData_t& sample = m_Trend.samples[static_cast<size_t>(m_Trend.position)];
    sample.time = time;
    sample.valid = m_nCommState == 1 && m_nErrorCode == 0 ? 1 : 0;
    sample.value = GetEngValue();
    m_Trend.position = (m_Trend.position + 1) % capacity;
}

AiCom_t CPntCoreAi::GetAiCom() {
    CUtlSemaphore guard(this);
    return m_AiCom;
}

AiWat_t CPntCoreAi::GetAiWat() {
    CUtlSemaphore guard(this);
    return m_AiWat;
}

int32_t CPntCoreAi::GetRawCount() {
    CUtlSemaphore guard(this);
    return m_nRawCount;
}

int32_t CPntCoreAi::GetWatchSwitch() {
    CUtlSemaphore guard(this);
    return m_nWatch;
}

int32_t CPntCoreAi::GetTrendCapacity() {
    CUtlSemaphore guard(this);
    return m_Trend.Capacity();
}

int32_t CPntCoreAi::GetTrendPosition() {
    CUtlSemaphore guard(this);
    return m_Trend.position;
}

int32_t CPntCoreAi::GetTrendCountdown() {
    CUtlSemaphore guard(this);
    return m_Trend.countdown;
}

AiTrendData_t CPntCoreAi::GetTrendSample(int32_t index) {
    CUtlSemaphore guard(this);
    if (index < 0 || index >= m_Trend.Capacity()) {
        return AiTrendData_t{};
    }
    return m_Trend.samples[static_cast<size_t>(index)];
}
