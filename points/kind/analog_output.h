// The analog output of the field-bus and BACnet analog points, on top of
// their family's base (`Abst`): the "AoCom" settings, the stored value of
// the record (1e5: nothing to restore), the restore value and request, the
// current value, the output request and the restore at start.  The kind
// gives its current value, whether it has a value yet, and the execution
// of an output.  Every operation holds the point's lock.
#pragma once

#include <cstdint>
#include <limits>

#include "foundation/framework/semaphore.h"
#include "foundation/messages/current_user_prefs.h"
#include "foundation/strings/text_helpers.h"
#include "points/core/requests/task_requests.h"
#include "points/core/run_state.h"
#include "points/kind/comm_change.h"
#include "points/kind/no_run_data.h"
#include "points/kind/point_record.h"

// The stored value of an output with nothing to restore.
inline constexpr float kAoNothingStored = 1e5f;

// The output's own value in the record: the stored value (2 decimals).
struct AoStored_t {
    float stored = 0.0f;
};

template <class Abst>
class CPntAnalogOutput : public CPntNoRunData<Abst> {
public:
    virtual float GetCurrentValue() = 0;
    // Posts the output request when the point is operable.  A command: the
    // process ends through fatalError when there is no operation task.
    virtual void RequestOutputValue(float value) {
        CUtlSemaphore guard(this);
        if (this->IsOperable(nullptr)) {
            ReqAnalogOutput(this->m_PCom.mgmtpt_id, value);
        }
    }
    virtual void ExecOutputValue(float value) = 0;
    // With restore setting 1 the value is the one to restore at the start.
    virtual void SetRestoreValue(float value) {
        CUtlSemaphore guard(this);
        if (m_AoCom.restore_setting == 1) {
            m_fRestore = value;
            this->SetRestoreRequest(1);
        }
    }

    // Kind 1024: the current value, 1 while the communication is normal
    // without error; any other kind 0.0 and 0.
    int32_t GetValue(int32_t kind, float& value) override {
        CUtlSemaphore guard(this);
        if (kind != 1024) {
            value = 0.0f;
            return 0;
        }
        value = GetCurrentValue();
        return this->IsCommNormal() && this->m_nErrorCode == 0 ? 1 : 0;
    }
    void StoreRestoreState() override {
        CUtlSemaphore guard(this);
        m_Stored.stored = HasOutputValue() ? GetCurrentValue() : kAoNothingStored;
    }
    // The restore step as the kind's start.
    void StartKindRun() override { RestoreStep(); }

    // A copy of the settings; for a temperature the decimal exponent
    // follows the current user's unit (tenths for Celsius, units else).
    AoCom_t GetAoCom() {
        CUtlSemaphore guard(this);
        AoCom_t copy = m_AoCom;
        if (copy.temp_flag == 1) {
            UserPrefs_t prefs;
            GetCurrentUserPrefs(prefs);
            copy.decimal_exponent = prefs.temp_unit == 0 ? -1 : 0;
        }
        return copy;
    }
    float GetStoredValue() {
        CUtlSemaphore guard(this);
        return m_Stored.stored;
    }
    float GetRestoreValue() {
        CUtlSemaphore guard(this);
        return m_fRestore;
    }
    int32_t GetRestoreRequest() {
        CUtlSemaphore guard(this);
        return this->m_nRestoreRequest;
    }
    // The value last taken as current (a quiet NaN until the first).
    float GetKeptValue() {
        CUtlSemaphore guard(this);
        return m_fCurrent;
    }

protected:
    explicit CPntAnalogOutput(int32_t raw_max) {
        m_AoCom.eng0 = 0.0f;
        m_AoCom.eng1 = 100.0f;
        m_AoCom.raw_max = raw_max;
        m_AoCom.restore_setting = 4;
        m_AoCom.decimal_exponent = -1;
        CopyWideText(u"---", m_AoCom.unit_text, 8);
        CopyWideText(u"NoName", m_AoCom.name, 24);
    }

    // Whether a value has come from the device yet.
    virtual bool HasOutputValue() = 0;

    // After registration: restore setting 0 restores the stored value
    // unless nothing was stored; any other setting restores nothing.
    void SetUpRestore() {
        CUtlSemaphore guard(this);
        if (m_AoCom.restore_setting != 0) {
            this->SetRestoreRequest(0);
        } else if (m_Stored.stored > 99999.0f) {
            this->SetRestoreRequest(-1);
        } else {
            m_fRestore = m_Stored.stored;
            this->SetRestoreRequest(1);
        }
    }
    // Running; a pending restore outputs the restore value; the request
    // is then done.
    void RestoreStep() {
        CUtlSemaphore guard(this);
        this->SetRunState(RunState::kRunning);
        if (this->IsRestorePending()) {
            ExecOutputValue(m_fRestore);
        }
        this->SetRestoreRequest(0);
    }
    void KeepCurrentValue(float value) { m_fCurrent = value; }

    // The communication state: on a change to 1 the state and status
    // changes are reported, a value that came is kept as current and a
    // waiting run starts (with the restore step).
    void TakeCommState(CommState state) {
        CUtlSemaphore guard(this);
        if (!TakeCommReturn(*this, state)) {
            return;
        }
        if (HasOutputValue()) {
            KeepCurrentValue(GetCurrentValue());
        }
        this->ResumeRunWith([this] { RestoreStep(); });
    }

    AoCom_t m_AoCom;
    AoStored_t m_Stored;
    float m_fRestore = 0.0f;
    float m_fCurrent = std::numeric_limits<float>::quiet_NaN();
};
