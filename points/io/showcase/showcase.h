// The refrigerated showcase point ("Showcase", type 18), in its one form,
// the Local point on the main unit, filed by its physical address in the
// point manager's showcase slots (port-no x 93 + concent-addr).  The
// showcase controller reports a temperature and a defrost value; the point
// watches the temperature against a high and a low limit, each with its
// own delay, how long defrosting lasts, and that the reports keep coming,
// and posts every change of these alarms as a showcase event.  Nothing in
// this system reports a measurement or runs the timers.  Every operation
// holds the point's lock.
//
// Timers, in the order OnTimer tries them: communication, high-temperature
// delay, low-temperature delay, defrost delay; each delay counts down its
// periods and the watch runs when it reaches 0.
#pragma once

#include <cstdint>

#include "points/io/showcase/showcase_sections.h"
#include "points/kind/no_run_data.h"
#include "points/kind/record_point.h"

// The alarm flags.
inline constexpr int32_t kShowcaseAlarmDefrost = 1;
inline constexpr int32_t kShowcaseAlarmHigh = 2;
inline constexpr int32_t kShowcaseAlarmLow = 4;

class CPntShowcase : public CPntNoRunData<CPntRecordPoint> {
public:
    virtual void SetShowcaseP(const ShowcaseP_t& values);
    virtual void SetWatchSettings(const ShowcaseAiWatchP_t& settings);
    // The temperature while its watch is on and the communication normal,
    // else a quiet NaN.
    virtual float GetTemperature();
    // The defrost value while its watch is on and the communication
    // normal, else 0.
    virtual int32_t GetDefrostValue();
    virtual void OnMeasurement(float temperature, int32_t defrost) = 0;

    ShowcaseP_t GetShowcaseP();
    ShowcaseAiWatchP_t GetWatchSettings();
    int32_t GetAlarmFlags();
    // The timers' ids (-1 idle).
    int32_t GetCommTimerId();
    int32_t GetHighDelayId();
    int32_t GetLowDelayId();
    int32_t GetDefrostDelayId();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void CheckDateLimits(int32_t now) override;
    void OnTimer(int32_t id) override = 0;
    // The showcase keeps control flag bit 0 clear.
    void SetCtrlFlagBit0(int32_t on) override;

protected:
    CPntShowcase();

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    ShowcaseP_t m_ShowcaseP;
    ShowcaseAiWatchP_t m_Watch;
    float m_fTemperature = 0.0f;
    int32_t m_nDefrost = 0;
    int32_t m_nAlarmFlags = 0;
    int32_t m_nUnused = -1;
    int32_t m_nCommTimer = -1;
    int32_t m_nCommCount = 0;
    int32_t m_nHighDelay = -1;
    int32_t m_nHighCount = 0;
    int32_t m_nLowDelay = -1;
    int32_t m_nLowCount = 0;
    int32_t m_nDefrostDelay = -1;
    int32_t m_nDefrostCount = 0;
};

class CPntShowcaseLocal : public CPntShowcase {
public:
    CPntShowcaseLocal() = default;

    virtual void OnCommState(CommState state);
    virtual void OnTempAlarmChange(int32_t old_state, int32_t new_state);
    virtual void OnDefrostAlarmChange(int32_t old_state, int32_t new_state);

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnTimer(int32_t id) override;
    // The settings, then the watches without a measurement: any alarm ends
    // and the delays stop.
    void SetShowcaseP(const ShowcaseP_t& values) override;
    void SetWatchSettings(const ShowcaseAiWatchP_t& settings) override;
    // The measurement is kept and shows that the reports come; then both
    // watches run on it.
    void OnMeasurement(float temperature, int32_t defrost) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

private:
    // r 0: a measurement came; r 1: the communication timer expired.
    void WatchComm(int32_t report);
    void WatchTemperature(int32_t flag, int32_t expiry);
    void WatchDefrost(int32_t flag, int32_t expiry);
    // The error code follows the alarm flags: 1 while any is set.
    void TakeAlarmFlags(int32_t flags);
    void PostEvent(int32_t kind, int32_t value);
};
