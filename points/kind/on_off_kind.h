// What the controller's own on/off kinds keep alike in their kind class,
// below their forms: the digital input and output, the computed digital
// point and the lighting point.
//
// CPntOnOffKind<Values>: no limits from construction; the run counters
// (m_Counter) and the kind's own values (m_Values); the record parts PCom,
// Rep, Lim, the values, the daily-data index and entries and the trend ring.
//
// CPntCommandedOnOffKind<Values>, for the kinds with an on/off command
// (digital output, lighting point), adds: the default watch settings from
// construction and their record part; the on/off control; the on/off,
// unknown (2) while the communication is not normal or an error code
// stands, else the state the kind drives (DrivenOnOff); and the commands of
// on_off_commands.h on the kind's stop-retry timer.
//
// CPntOnOffRemoteForm<Kind>, the Remote form of the inputs (digital input,
// computed digital point): the sub unit's side, which keeps the on/off
// value as it is reported (where, the kind says: RemoteValue) and no run
// time.  PowerUp reports the kept value as the on/off; a reported value
// that differs is kept and reported (TakeRemoteValue).
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/kind/on_off_commands.h"
#include "points/kind/on_off_counter.h"
#include "points/kind/record_point.h"

template <class Values>
class CPntOnOffKind : public CPntRecordPoint {
public:
    Rep_t GetRep() {
        CUtlSemaphore guard(this);
        return m_Counter.GetRep();
    }
    int32_t GetOverRunTimerId() {
        CUtlSemaphore guard(this);
        return this->m_nOverRunTimer;
    }

protected:
    CPntOnOffKind() { this->m_Lim = Lim_t{0, 0}; }

    RecordParts Parts() override {
        RecordParts parts;
        parts.pcom = &this->m_PCom;
        parts.rep = &m_Counter.GetRep();
        parts.lim = &this->m_Lim;
        parts.values = &m_Values;
        parts.index = &this->m_nDailyIndex;
        parts.daily = &this->m_DailyData;
        parts.ring = &this->m_pTrendRing;
        return parts;
    }

    COnOffCounter m_Counter;
    Values m_Values;
};

template <class Values>
class CPntCommandedOnOffKind : public CPntOnOffKind<Values> {
public:
    int32_t IsOnOffControl() override {
        CUtlSemaphore guard(this);
        return 1;
    }
    int32_t GetOnOff() override {
        CUtlSemaphore guard(this);
        if (!this->IsCommNormal() || this->m_nErrorCode != 0) {
            return 2;
        }
        return DrivenOnOff();
    }
    int32_t GetStopRetryTimerId() {
        CUtlSemaphore guard(this);
        return m_nStopRetryTimer;
    }

protected:
    CPntCommandedOnOffKind() { this->m_Wat = Wat_t{}; }

    RecordParts Parts() override {
        RecordParts parts = CPntOnOffKind<Values>::Parts();
        parts.wat = &this->m_Wat;
        return parts;
    }

    // The state the kind drives: 0 off, 1 on, 2 not yet known.
    virtual int32_t DrivenOnOff() = 0;

    // Draws the next request number and posts the operation request.
    void PostOnOffRequest(int32_t on_off, int32_t code) {
        CUtlSemaphore guard(this);
        PostPointOnOffRequest(*this, on_off, code);
    }
    // An emergency stop holds the output off: a stop becoming active asks
    // for off and arms the stop-retry timer; none active stops the timer.
    void HoldOffForStop(int32_t active) {
        CUtlSemaphore guard(this);
        ::HoldOffForStop(*this, m_nStopRetryTimer, active);
    }
    // The stop-retry timer asks for off again and stays armed.
    bool OnStopRetryTimer(int32_t id) {
        CUtlSemaphore guard(this);
        return ::OnStopRetryTimer(*this, m_nStopRetryTimer, id);
    }

    int32_t m_nStopRetryTimer = -1;
};

template <class Kind>
class CPntOnOffRemoteForm : public Kind {
public:
    RunStart GetRunStart() override { return RunStart::kNone; }
    void PowerUp(int32_t /*flag*/) override {
        CUtlSemaphore guard(this);
        this->SetReportedOnOff(RemoteValue() == 1 ? 1 : 0);
        this->NotifyChange();
    }
    void AddRunTime(int32_t /*seconds*/) override { CUtlSemaphore guard(this); }

protected:
    void TakeRemoteValue(int32_t value) {
        CUtlSemaphore guard(this);
        int32_t& kept = RemoteValue();
        if (value == kept) {
            return;
        }
        kept = value;
        this->SetReportedOnOff(value == 1 ? 1 : 0);
    }
    // Where the kind keeps the value.
    virtual int32_t& RemoteValue() = 0;
};
