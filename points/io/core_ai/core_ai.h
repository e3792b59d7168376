// The controller's own analog input (type code 1): the raw count that the
// analog driver reports, turned into an engineering value over the range
// of its "AiCom" settings, watched against the upper and lower limit of its
// "AiWat" settings, and sampled into a trend at the sampling interval.
// Forms: the Local input ("Ai"), the Proxy input of a sub unit's channel
// ("Ai-P", built on the Local form) and the Remote input on that sub unit
// ("Ai-R").  Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/io/core_ai/analog_point.h"
#include "points/kind/ai_local_form.h"
#include "points/kind/ai_watch.h"
#include "points/kind/linked_proxy_form.h"

class CPntCoreAi : public CPntAnalog {
public:
    virtual void SetAlarmLimits(const AiAlarmLimits_t& limits);
    virtual void SetAlarmWatch(int32_t on);

    AiCom_t GetAiCom();
    AiWat_t GetAiWat();
    int32_t GetRawCount();
    int32_t GetWatchSwitch();
    int32_t GetTrendCapacity();
    int32_t GetTrendPosition();
    int32_t GetTrendCountdown();
    // A sample of the trend ({0, 0, 0.0} outside the buffer).
    AiTrendData_t GetTrendSample(int32_t index);

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // raw x ((range high - range low) / raw maximum) + range low.
    float GetEngValue() override;

protected:
    CPntCoreAi();

    // The limit check against the upper and lower limit with dead band d.
    void CheckLimits(float dead_band);
    // Trend sampling once a minute; a restart lines the countdown up with
    // the minutes that are multiples of the interval.
    void SampleTrend(int32_t time, int32_t restart);

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    AiCom_t m_AiCom;
    AiWat_t m_AiWat;
    int32_t m_nRawCount = 0;
    int32_t m_nWatch = 0;
    AnalogTrend m_Trend;
};

class CPntCoreAiLocal : public CPntAiLocalForm<CPntCoreAi> {
public:
    CPntCoreAiLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnRawValue(int32_t raw) override;
    void OnCommValue(CommState state) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntCoreAiProxy : public CPntLinkedProxyForm<CPntCoreAiLocal, ProxyCommVia::kCommValue> {
public:
    CPntCoreAiProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The sub unit keeps the trend.
    void OnTrendTick(int32_t time, int32_t restart) override;
    // The error code that the sub unit reports.
    void OnRemoteValue(float code) override;
    void OnRemoteRaw(int32_t raw) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    // Filed, then registered with the analog-input task.
    bool AfterLoad(int32_t periodic) override;
};

class CPntCoreAiRemote : public CPntCoreAi {
public:
    // A trend of 576 samples inside the point.
    CPntCoreAiRemote();

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void OnTrendTick(int32_t time, int32_t restart) override;
    void OnRawValue(int32_t raw) override;
    void OnErrorValue(int32_t code) override;
    void OnCommValue(CommState state) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
