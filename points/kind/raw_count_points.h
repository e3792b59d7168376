// The raw-count layer of the analog and digital points that a port reports
// by register or module (the sequencer's and the field bus's), on top of
// the analog and binary templates:
//   - CPntRawCountAo: an output's raw count (NoRaw until one is reported),
//     its engineering value by the "AoCom" conversion, its record parts;
//   - CPntRawCountAi: an input's raw count (0 until one is reported), its
//     engineering value by its range, its record parts;
//   - CPntRawCountAoReports: the output's raw, communication and error
//     reports of the Local form;
//   - CPntRawDigitalReports: the digital points' communication, error and
//     input reports of the Local form.
// The kind gives the raw maximum of its port and the report policy below.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/kind/analog_input.h"
#include "points/kind/analog_output.h"
#include "points/kind/ao_conversion.h"
#include "points/kind/raw_report_policy.h"

template <class Abst, int32_t RawMax, int32_t NoRaw>
class CPntRawCountAo : public CPntAnalogOutput<Abst> {
public:
    // The engineering value of the raw value (of 0 while none came).
    float GetCurrentValue() override {
        CUtlSemaphore guard(this);
        return AoRawToValue(*this, this->m_AoCom, m_nRawValue == NoRaw ? 0 : m_nRawValue);
    }
    int32_t GetRawValue() {
        CUtlSemaphore guard(this);
        return m_nRawValue;
    }

protected:
    CPntRawCountAo() : CPntAnalogOutput<Abst>(RawMax) {}

    RecordParts Parts() override {
        RecordParts parts;
        parts.pcom = &this->m_PCom;
        parts.aocom = &this->m_AoCom;
        parts.values = &this->m_Stored;
        return parts;
    }
    bool HasOutputValue() override {
        CUtlSemaphore guard(this);
        return m_nRawValue != NoRaw;
    }

    int32_t m_nRawValue = NoRaw;
};

template <class Abst, int32_t RawMax>
class CPntRawCountAi : public CPntAnalogInput<Abst> {
public:
    // raw x ((range high - range low) / raw maximum) + range low.
    float GetCurrentValue() override {
        CUtlSemaphore guard(this);
        return AiRawToValue(this->m_AiCom, m_nRawValue);
    }
    int32_t GetRawValue() {
        CUtlSemaphore guard(this);
        return m_nRawValue;
    }

protected:
    CPntRawCountAi() : CPntAnalogInput<Abst>(RawMax) {}

    RecordParts Parts() override {
        RecordParts parts;
        this->FillInputParts(parts);
        return parts;
    }

    int32_t m_nRawValue = 0;
};

// A new raw count is kept with the value it gives; a new error code is
// taken.
template <class Kind, RawReportPolicy Policy>
class CPntRawCountAoReports : public Kind {
public:
    void OnRawReport(int32_t raw) override {
        CUtlSemaphore guard(this);
        if (raw != this->m_nRawValue) {
            this->m_nRawValue = raw;
            this->KeepCurrentValue(this->GetCurrentValue());
        }
        TakeReportAsComm();
    }
    void OnCommReport(CommState state) override {
        CUtlSemaphore guard(this);
        this->TakeCommState(state);
    }
    void OnErrorReport(int32_t code) override {
        CUtlSemaphore guard(this);
        if (code != this->m_nErrorCode) {
            this->SetErrorCode(code);
        }
        TakeReportAsComm();
    }

private:
    void TakeReportAsComm() {
        if constexpr (Policy.reports_mean_comm) {
            OnCommReport(CommState::kNormal);
        }
    }
};

template <class Kind, RawReportPolicy Policy>
class CPntRawDigitalReports : public Kind {
public:
    void OnCommReport(CommState state) override {
        CUtlSemaphore guard(this);
        this->TakeCommState(state);
    }
    void OnErrorReport(int32_t code) override {
        CUtlSemaphore guard(this);
        this->UpdateErrorCode(code);
        TakeReportAsComm();
    }
    void OnInputReport(int32_t value) override {
        CUtlSemaphore guard(this);
        if constexpr (Policy.nonzero_input_is_on) {
            this->TakeInput(value != 0 ? 1 : 0);
        } else {
            this->TakeInput(value);
        }
        TakeReportAsComm();
    }

private:
    void TakeReportAsComm() {
        if constexpr (Policy.reports_mean_comm) {
            OnCommReport(CommState::kNormal);
        }
    }
};
