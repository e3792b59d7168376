/*
 * Loads the sequencer digital points, files them and announces them to the port's task. Commands
 * to the output become register writes, and its state follows from later input reports. The output
 * also narrows the emergency stop and reports itself in XML under another type.
 */
#include "points/io/seq/seq_digital.h"

#include "points/core/point_clock.h"
#include "points/io/seq/seq_tasks.h"

// ---- Output ----

int32_t CPntSeqDio::GetType() {
    CUtlSemaphore guard(this);
    return kTypeSeqDio;
}

int32_t CPntSeqDio::GetSeqKind() {
    CUtlSemaphore guard(this);
    return 3;
}

int32_t CPntSeqDio::GetMgmtPointType() {
    CUtlSemaphore guard(this);
    return kTypeXrDio;
}

int32_t CPntSeqDio::GetMgmtPointSubtype() {
    CUtlSemaphore guard(this);
    if (m_Out.sub_type == 4) {
        return 1;
    }
    return m_Out.sub_type == 5 ? 2 : 0;
}

bool CPntSeqDio::IsOperableBy(const OpSource_t& /*source*/) {
    CUtlSemaphore guard(this);
    return IsOperable(nullptr);
}

void CPntSeqDio::OnEmgStop(int32_t active) {
    CUtlSemaphore guard(this);
    if (!IsDataCtrlOff()) {
        // The base is named outright, since a plain call would come back to this override.
        CPntBinaryOutput<CPntSeqAbst>::OnEmgStop(active);
    }
}

void CPntSeqDio::WriteRegister(int32_t value) {
    CUtlSemaphore guard(this);
    PostSeqMessage(m_PCom.port_no, kSeqDioWriteWindow, m_PCom.concent_addr, value);
}

RecordParts CPntSeqDio::Parts() {
    RecordParts parts;
    FillBinaryParts(parts);
    parts.wat = &m_Wat;
    parts.values = &m_Out;
    return parts;
}

bool CPntSeqDioLocal::AfterLoad(int32_t /*periodic*/) {
    // The daily data is checked against the present time before the manager can hand the point
    // out.
    CheckDailyDataTime(PointNow());
    if (!AddToManager()) {
        return false;
    }
    RequestRegistration();
    SetUpRestore();
    return true;
}

void CPntSeqDioLocal::DriveOutput(int32_t on) {
    CUtlSemaphore guard(this);
    // Just 1 switches the register on; another value, such as 2 for an unknown state, is written
    // as 0.
    WriteRegister(on == 1 ? 1 : 0);
}

// ---- Input ----

int32_t CPntSeqDi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeSeqDi;
}

int32_t CPntSeqDi::GetSeqKind() {
    CUtlSemaphore guard(this);
    return 2;
}

void CPntSeqDi::SetCtrlFlagBit0(int32_t /*on*/) {
    CUtlSemaphore guard(this);
    // The argument is ignored: a request to set the bit clears it too.
    SetCtrlFlagBit(0x1, 0);
}

RecordParts CPntSeqDi::Parts() {
    RecordParts parts;
    FillBinaryParts(parts);
    return parts;
}

bool CPntSeqDiLocal::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    if (!AddToManager()) {
        return false;
    }
    RequestRegistration();
    return true;
}
