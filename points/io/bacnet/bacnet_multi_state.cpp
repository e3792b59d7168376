/*
 * Keeps the present value of a multi-state point from the reports on its watched object, and
 * finishes a loaded record by registering the point. On load, Parts hands out the members that the
 * record's steps fill, then AfterLoad registers the point and takes its identifiers from m_Ref. At
 * run time TakeValue passes unsigned values to the form's OnPresentValue, and OnCommState resumes
 * a run through StartKindRun.
 */
#include "points/io/bacnet/bacnet_multi_state.h"

#include <cstdio>

#include "platform/stdout.h"
#include "points/core/point_clock.h"
#include "points/core/requests/task_requests.h"
#include "points/kind/comm_change.h"

// ---- Both ----

CPntBACnetMultiState::CPntBACnetMultiState() {
    // With kBACnetNoObjectType in place, TakeRecordIds leaves the watched object's identifier
    // alone instead of building one from -1.
    m_Ref = BACnetObjRef_t{-1, kBACnetNoObjectType, -1};
    m_MsProp.value = 3;
}

void CPntBACnetMultiState::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    if (!TakeCommChange(*this, state)) {
        return;
    }
    // StartKindRun is virtual, so a resumed output also clears its restore request.
    ResumeRunWith([this] { StartKindRun(); });
}

void CPntBACnetMultiState::OnErrorReport(int32_t code) {
    CUtlSemaphore guard(this);
    if (code != m_nErrorCode) {
        SetErrorCode(code);
    }
}

int32_t CPntBACnetMultiState::GetPresentValue() {
    CUtlSemaphore guard(this);
    return m_nPresent;
}

BACnetMsProp_t CPntBACnetMultiState::GetMsProp() {
    CUtlSemaphore guard(this);
    return m_MsProp;
}

// The parts point into this object, so they must not be used after the point is gone.
RecordParts CPntBACnetMultiState::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.Keep(kMsProp, m_MsProp);
    // The one object under the section of either form: the form's steps
    // name the one they hold.
    parts.Keep(kBACnetMi, m_Ref);
    parts.Keep(kBACnetMo, m_Ref);
    return parts;
}

void CPntBACnetMultiState::TakeValue(int32_t /*object_id*/, int32_t value_type,
                                     const BACnetValue_t& value) {
    // Values of other types are dropped and leave the state as it was.
    if (value_type == kBACnetUnsigned) {
        OnPresentValue(value.integer);
    }
}

bool CPntBACnetMultiState::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    // A point that fails to register returns here, before TakeRecordIds could attach it to a
    // device.
    if (!AddToManager()) {
        return false;
    }
    TakeRecordIds();
    return true;
}

// ---- Input ----

int32_t CPntBACnetMi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeBACnetMi;
}

void CPntBACnetMiLocal::OnPresentValue(int32_t value) {
    CUtlSemaphore guard(this);
    if (value != m_nPresent) {
        m_nPresent = value;
    }
}

// ---- Output ----

int32_t CPntBACnetMo::GetType() {
    CUtlSemaphore guard(this);
    return kTypeBACnetMo;
}

void CPntBACnetMo::RequestStateValue() {
    CUtlSemaphore guard(this);
    if (IsOperable(nullptr)) {
        GetOperationTask();
    }
}

void CPntBACnetMo::ExecStateValue() {
    CUtlSemaphore guard(this);
    IsOperable(nullptr);
}

void CPntBACnetMo::StartKindRun() {
    SetRunState(RunState::kRunning);
    SetRestoreRequest(0);
}

void CPntBACnetMoLocal::OnPresentValue(int32_t value) {
    CUtlSemaphore guard(this);
    // Reports of 2, 2 and 3 print two lines, since the repeated 2 stops here.
    if (value == m_nPresent) {
        return;
    }
    m_nPresent = value;
    // The text takes 36 characters, the longest int32_t 11, the newline and the terminator one
    // each: 49 of the 64.
    char line[64];
    std::snprintf(line, sizeof line, ">>>>> [After] MultiState Mo Value = %ld\n",
                  static_cast<long>(value));
    platform::WriteStdout(line);
}
