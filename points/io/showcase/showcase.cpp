/*
 * Holds the state of a refrigerated showcase point and guards its accessors with the point's lock.
 * Settings and watch settings are stored and returned as whole structures, while the two measured
 * values are given out only under their watch switch and normal communication. Parts ties the same
 * two structures to the record sections, and the Local form finishes a load by registering itself.
 */
#include "points/io/showcase/showcase.h"

#include <limits>

#include "foundation/framework/semaphore.h"
#include "points/core/point_clock.h"
#include "points/kind/point_timer.h"

CPntShowcase::CPntShowcase() {
    // The communication timer runs from the start.
    ArmPointTimer(m_nCommTimer);
}

int32_t CPntShowcase::GetType() {
    CUtlSemaphore guard(this);
    return kTypeShowcase;
}

void CPntShowcase::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
}

// The date is ignored: no limit is checked for a showcase.
void CPntShowcase::CheckDateLimits(int32_t /*now*/) {
    CUtlSemaphore guard(this);
}

// The argument is ignored, so a call with 1 clears the bit too.
void CPntShowcase::SetCtrlFlagBit0(int32_t /*on*/) {
    CUtlSemaphore guard(this);
    SetCtrlFlagBit(0x1, 0);
}

void CPntShowcase::SetShowcaseP(const ShowcaseP_t& values) {
    CUtlSemaphore guard(this);
    m_ShowcaseP = values;
}

void CPntShowcase::SetWatchSettings(const ShowcaseAiWatchP_t& settings) {
    CUtlSemaphore guard(this);
    m_Watch = settings;
}

float CPntShowcase::GetTemperature() {
    CUtlSemaphore guard(this);
    if (m_ShowcaseP.temp_watch != 0 && IsCommNormal()) {
        return m_fTemperature;
    }
    // NaN compares unequal even to itself, so callers must test for it with std::isnan and not
    // with ==.
    return std::numeric_limits<float>::quiet_NaN();
}

int32_t CPntShowcase::GetDefrostValue() {
    CUtlSemaphore guard(this);
    // A stored defrost value of 0 gives the same result as a watch that is off or lost
    // communication.
    return m_ShowcaseP.defrost_watch != 0 && IsCommNormal() ? m_nDefrost : 0;
}

ShowcaseP_t CPntShowcase::GetShowcaseP() {
    CUtlSemaphore guard(this);
    return m_ShowcaseP;
}

ShowcaseAiWatchP_t CPntShowcase::GetWatchSettings() {
    CUtlSemaphore guard(this);
    return m_Watch;
}

int32_t CPntShowcase::GetAlarmFlags() {
    CUtlSemaphore guard(this);
    // The flags are separate bits: 5 means defrost (1) and low temperature (4) together.
    return m_nAlarmFlags;
}

int32_t CPntShowcase::GetCommTimerId() {
    CUtlSemaphore guard(this);
    return m_nCommTimer;
}

int32_t CPntShowcase::GetHighDelayId() {
    CUtlSemaphore guard(this);
    return m_nHighDelay;
}

int32_t CPntShowcase::GetLowDelayId() {
    CUtlSemaphore guard(this);
    return m_nLowDelay;
}

int32_t CPntShowcase::GetDefrostDelayId() {
    CUtlSemaphore guard(this);
    return m_nDefrostDelay;
}

RecordParts CPntShowcase::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.Keep(kShowcaseP, m_ShowcaseP);
    parts.Keep(kShowcaseAiWatchP, m_Watch);
    return parts;
}

bool CPntShowcaseLocal::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    // The result of the registration becomes the result of this step, after the daily data has
    // been checked against the current time.
    return AddToManager();
}
