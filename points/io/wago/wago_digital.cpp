/*
 * Loads the digital points and lists the sections that their records consist of. After a load the
 * daily data is checked against the present time, the point is filed, and an output then sets up
 * its restore. At run time a command enters through the input report.
 */
#include "points/io/wago/wago_digital.h"

#include "points/core/point_clock.h"

// ---- Output ----

int32_t CPntWagoDio::GetType() {
    CUtlSemaphore guard(this);
    return kTypeWagoDio;
}

WagoDioProp_t CPntWagoDio::GetProp() {
    CUtlSemaphore guard(this);
    return m_Prop;
}

RecordParts CPntWagoDio::Parts() {
    RecordParts parts;
    FillBinaryParts(parts);
    parts.Keep(kWagoDioProp, m_Prop);
    // These are pointers into the point, so the parts must not be used after the point is gone.
    parts.wat = &m_Wat;
    parts.values = &m_Out;
    parts.record_flag = &m_byRecordFlag;
    return parts;
}

bool CPntWagoDioLocal::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    if (!AddToManager()) {
        return false;
    }
    SetUpRestore();
    return true;
}

void CPntWagoDioLocal::DriveOutput(int32_t on) {
    CUtlSemaphore guard(this);
    OnInputReport(on);
}

// ---- Input ----

int32_t CPntWagoDi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeWagoDi;
}

void CPntWagoDi::SetCtrlFlagBit0(int32_t /*on*/) {
    CUtlSemaphore guard(this);
    // The argument is ignored, so a request for 1 also clears the bit.
    SetCtrlFlagBit(0x1, 0);
}

WagoDioProp_t CPntWagoDi::GetProp() {
    CUtlSemaphore guard(this);
    return m_Prop;
}

RecordParts CPntWagoDi::Parts() {
    RecordParts parts;
    FillBinaryParts(parts);
    parts.Keep(kWagoDioProp, m_Prop);
    return parts;
}

bool CPntWagoDiLocal::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    return AddToManager();
}
