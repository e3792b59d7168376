// The binary input of the field-bus and BACnet digital points, on top of
// their family's base (`Abst`): the input value (0 off, 1 on, 2 none), the
// run counting of "Rep" with the longest run, the over-running watch, and
// the return of the communication.  The binary output (binary_output.h)
// builds on it.  Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"
#include "points/kind/comm_change.h"
#include "points/kind/counting_form.h"
#include "points/kind/on_off_counter.h"
#include "points/kind/over_running_watch.h"
#include "points/kind/point_record.h"
#include "points/kind/point_timer.h"

template <class Abst>
class CPntBinaryCore : public Abst {
protected:
    COnOffCounter m_Counter;
    int32_t m_nInputValue = 2;
};

template <class Abst>
class CPntBinaryInput : public CPntCountingForm<CPntBinaryCore<Abst>> {
public:
    // The input value while the communication is normal, else 2.
    int32_t GetOnOff() override {
        CUtlSemaphore guard(this);
        return this->IsCommNormal() ? this->m_nInputValue : 2;
    }
    void CheckDateLimits(int32_t /*now*/) override { CUtlSemaphore guard(this); }
    void RefreshState() override {
        CUtlSemaphore guard(this);
        this->GetMaxRunTime();
        this->GetRunTime();
        this->GetRunCount();
        this->ReportOnOffChange(this->GetOnOff());
    }
    int32_t GetAlarmSetting(int32_t bit) override {
        CUtlSemaphore guard(this);
        return this->GetInputAlarmSetting(bit);
    }
    void OnTimer(int32_t id) override {
        CUtlSemaphore guard(this);
        this->OnOverRunningTimer(id);
    }

    int32_t GetInputValue() {
        CUtlSemaphore guard(this);
        return this->m_nInputValue;
    }
    Rep_t GetRep() {
        CUtlSemaphore guard(this);
        return this->m_Counter.GetRep();
    }
    int32_t GetOverRunTimerId() {
        CUtlSemaphore guard(this);
        return this->m_nOverRunTimer;
    }

protected:
    // A new input value: nothing when it is the one held; else it is kept,
    // an on or off is counted, reported while the communication is normal
    // and watched for over-running, then the output's own step follows.
    void TakeInput(int32_t value) {
        CUtlSemaphore guard(this);
        if (value == this->m_nInputValue) {
            return;
        }
        this->m_nInputValue = value;
        const bool on_off = value == 0 || value == 1;
        if (on_off) {
            this->m_Counter.CountChange(*this, value);
        }
        if (this->IsCommNormal()) {
            this->ReportOnOffChange(value);
        }
        if (on_off) {
            WatchOverRunning(*this, this->m_Lim.over_running_setting, this->m_nOverRunTimer, value);
        }
        AfterInput(value);
    }

    // The communication state: on a change to 1 the state and status
    // changes are reported with the input value, and a waiting run starts.
    void TakeCommState(CommState state) {
        CUtlSemaphore guard(this);
        if (!TakeCommReturn(*this, state)) {
            return;
        }
        this->ReportOnOffChange(this->m_nInputValue);
        this->ResumeRunWith([this] { ResumeRun(); });
        AfterCommRestored();
    }

    // PCom, Rep, Lim, the daily-data index and entries and the ring.
    void FillBinaryParts(RecordParts& parts) {
        parts.pcom = &this->m_PCom;
        parts.rep = &this->m_Counter.GetRep();
        parts.lim = &this->m_Lim;
        parts.index = &this->m_nDailyIndex;
        parts.daily = &this->m_DailyData;
        parts.ring = &this->m_pTrendRing;
    }

    // Hooks of the binary output.
    virtual void AfterInput(int32_t /*value*/) {}
    virtual void ResumeRun() { this->SetRunState(RunState::kRunning); }
    virtual void AfterCommRestored() {}
};
