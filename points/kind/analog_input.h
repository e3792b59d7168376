// The analog input of the field-bus and BACnet analog points, on top of
// their family's base (`Abst`): the "AiCom" and "AiWat" settings, the limit
// watch with its enable flag, the trend samples and the return of the
// communication.  The kind gives its current value (GetCurrentValue).
// Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"
#include "points/kind/ai_watch.h"
#include "points/kind/comm_change.h"
#include "points/kind/no_run_data.h"
#include "points/kind/point_record.h"

template <class Abst>
class CPntAnalogInput : public CPntNoRunData<Abst> {
public:
    virtual float GetCurrentValue() = 0;

    // New upper limit, lower limit and dead band; while the watch is on the
    // status bits start again from the new limits.
    virtual void SetLimitSettings(const AiWat_t& settings) {
        CUtlSemaphore guard(this);
        m_AiWat.upper_limit = settings.upper_limit;
        m_AiWat.lower_limit = settings.lower_limit;
        m_AiWat.dead_band = settings.dead_band;
        if (m_nWatch != 0) {
            this->SetStatusBits(this->m_nStatus, 0);
            CheckLimits(m_AiWat.dead_band);
        }
    }
    virtual void EnableLimitWatch(int32_t flag) {
        CUtlSemaphore guard(this);
        if (flag == m_nWatch) {
            return;
        }
        m_nWatch = flag;
        if (flag != 0) {
            CheckLimits(m_AiWat.dead_band);
        } else {
            this->SetStatusBits(this->m_nStatus, 0);
        }
    }

    void RefreshState() override {
        CUtlSemaphore guard(this);
        this->NotifyAlarmBits();
    }
    int32_t GetAlarmSetting(int32_t bit) override {
        CUtlSemaphore guard(this);
        if (bit == kStatusAlarm1) {
            return m_AiWat.upper_alarm_setting;
        }
        return bit == kStatusAlarm2 ? m_AiWat.lower_alarm_setting : 0;
    }
    void OnTrendTick(int32_t time, int32_t restart) override {
        CUtlSemaphore guard(this);
        SampleAiTrend(*this, m_AiCom, m_Trend, time, restart, GetCurrentValue());
    }

    AiCom_t GetAiCom() {
        CUtlSemaphore guard(this);
        return m_AiCom;
    }
    AiWat_t GetAiWat() {
        CUtlSemaphore guard(this);
        return m_AiWat;
    }
    int32_t GetWatchFlag() {
        CUtlSemaphore guard(this);
        return m_nWatch;
    }
    int32_t GetValueReceived() {
        CUtlSemaphore guard(this);
        return m_nValueReceived;
    }
    int32_t GetTrendCapacity() {
        CUtlSemaphore guard(this);
        return m_Trend.Capacity();
    }
    int32_t GetTrendPosition() {
        CUtlSemaphore guard(this);
        return m_Trend.position;
    }
    // A sample of the trend ({0, 0, 0.0} outside the buffer).
    AiTrendData_t GetTrendSample(int32_t index) {
        CUtlSemaphore guard(this);
        if (index < 0 || index >= m_Trend.Capacity()) {
            return AiTrendData_t{};
        }
        return m_Trend.samples[static_cast<size_t>(index)];
    }

protected:
    explicit CPntAnalogInput(int32_t raw_max) { SetAiDefaults(m_AiCom, m_AiWat, raw_max); }

    // The limit check with dead band d; it runs only while the
    // communication is normal without error, a value has come, the watch is
    // on and an alarm setting is not 0.
    void CheckLimits(float dead_band) {
        CUtlSemaphore guard(this);
        if (!this->IsCommNormal() || this->m_nErrorCode != 0 || m_nValueReceived == 0 ||
            m_nWatch == 0 ||
            (m_AiWat.upper_alarm_setting == 0 && m_AiWat.lower_alarm_setting == 0)) {
            return;
        }
        ApplyAiLimits(*this, m_AiWat, GetCurrentValue(), dead_band);
    }

    // The communication state: on a change to 1 the limits are checked
    // again, the state, status and alarm changes reported and a waiting run
    // starts.
    void TakeCommState(CommState state) {
        CUtlSemaphore guard(this);
        if (!TakeCommChange(*this, state)) {
            return;
        }
        CheckLimits(0.0f);
        ReportCommReturn(*this);
        NotifyAlarmsOnReturn();
        this->ResumeRunCommon();
    }

    // The alarm bits told again once the communication is back; a family
    // that does not tell them says so here.
    virtual void NotifyAlarmsOnReturn() { this->NotifyAlarmBits(); }

    void FillInputParts(RecordParts& parts) {
        parts.pcom = &this->m_PCom;
        parts.aicom = &m_AiCom;
        parts.aiwat = &m_AiWat;
        parts.ai_trend = &m_Trend;
    }

    AiCom_t m_AiCom;
    AiWat_t m_AiWat;
    int32_t m_nValueReceived = 0;
    int32_t m_nWatch = 0;
    AnalogTrend m_Trend;
};
