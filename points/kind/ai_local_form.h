// What the Local forms of the controller's analog input and the computed
// analog point share over their kind: the start notices, the run start, the
// alarm settings of "AiWat", the trend tick, an error code taken with the
// limit check after it, and the alarm limits and watch switch, which check
// the limits again when they changed (ai_watch.h).  The kind keeps its
// settings (m_AiWat), its watch switch (m_nWatch), its limit check
// (CheckLimits) and its trend sampling (SampleTrend); the Local form keeps
// how its value and its communication come in.
// A kind's Local form derives from CPntAiLocalForm<its kind>.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/kind/ai_watch.h"

template <class Kind>
class CPntAiLocalForm : public Kind {
public:
    void PowerUp(int32_t flag) override {
        CUtlSemaphore guard(this);
        this->PowerUpNotify(flag);
        this->NotifyUpdate();
        this->NotifyChange();
    }
    int32_t GetAlarmSetting(int32_t bit) override {
        CUtlSemaphore guard(this);
        return AnalogAlarmSetting(this->m_AiWat, bit);
    }
    void OnTrendTick(int32_t time, int32_t restart) override {
        CUtlSemaphore guard(this);
        this->SampleTrend(time, restart);
    }
    void OnErrorValue(int32_t code) override {
        CUtlSemaphore guard(this);
        if (TakeAnalogErrorCode(*this, code)) {
            this->CheckLimits(0.0f);
        }
    }
    void SetAlarmLimits(const AiAlarmLimits_t& limits) override {
        CUtlSemaphore guard(this);
        if (TakeAlarmLimits(*this, this->m_AiWat, this->m_nWatch, limits)) {
            this->CheckLimits(this->m_AiWat.dead_band);
        }
    }
    void SetAlarmWatch(int32_t on) override {
        CUtlSemaphore guard(this);
        if (TakeAlarmWatch(*this, this->m_nWatch, on)) {
            this->CheckLimits(this->m_AiWat.dead_band);
        }
    }
};
