// The computed analog point (type code 16): an analog value without a
// channel of its own.  Its value is set from outside (SetValue) or, for
// the linked subtype 32768, read from a named status value of a unit of
// the air-conditioner network (pseudo_ai_source.h); a new value is taken
// only when it moved by at least the change threshold.  Like the
// controller's analog input it has "AiCom" settings, an upper and lower
// limit watch over "AiWat" and a trend of samples.  Forms: the Local point
// ("PseudoAi"), the Proxy point of a sub unit's point ("PseudoAi-P", built
// on the Local form) and the Remote point on that sub unit ("PseudoAi-R").
// Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/io/pseudo_ai/pseudo_ai_sections.h"
#include "points/kind/ai_local_form.h"
#include "points/kind/ai_watch.h"
#include "points/kind/linked_proxy_form.h"
#include "points/kind/value_point.h"

// The kind's own values of its record, one line each.
struct PseudoAiValues_t {
    float threshold = 0.1f;  // 2 decimals
    int32_t parent_id = 0;   // "parentpt-id"
    int32_t subtype = 0;     // "mgmtpt-subtype"; kLinkedSubtype: linked to a unit's data
};

class CPntPseudoAi : public CPntValuePoint {
public:
    // Added operations of the kind.
    virtual void SetAlarmLimits(const AiAlarmLimits_t& limits);
    // The linked point's value from its unit (called by the analog-input
    // task): the value looked up, then the communication state of the
    // lookup.
    virtual void Evaluate();
    // The parent point by its identifier; 1 when found.
    virtual int32_t FindParent();
    virtual void SetValue(float value);
    virtual void OnErrorValue(int32_t code);
    virtual void OnCommValue(CommState state);
    virtual void SetAlarmWatch(int32_t on);
    // Proxy: the value that the sub unit reports.
    virtual void OnRemoteAiValue(float value);

    float GetCurrentValue();
    AiCom_t GetAiCom();
    AiWat_t GetAiWat();
    PseudoAiValues_t GetValues();
    ANLinkP_t GetLink();
    int32_t GetValueReceived();
    int32_t GetWatchSwitch();
    CMiraPoint* GetParent();
    int32_t GetTrendCapacity();
    int32_t GetTrendPosition();
    AiTrendData_t GetTrendSample(int32_t index);

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The common children, then the sub-type, "vistra-addr" 0 and the
    // parent point ("parentpt-id").
    void WriteMgmtPointXml(CNcXmlBuf* buffer) override;

protected:
    CPntPseudoAi();

    // The threshold rule: true when the value moved by at least the change
    // threshold, and the value is then current.
    bool TakeValue(float value);
    void SampleTrend(int32_t time, int32_t restart);
    // The limit check of the current value, once a value was received (the
    // Local form's watch; the Remote form's is the main unit's).
    void CheckLimits(float dead_band);

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    AiCom_t m_AiCom;
    AiWat_t m_AiWat;
    PseudoAiValues_t m_Values;
    ANLinkP_t m_Link;
    float m_fCurrent = 0.0f;
    CMiraPoint* m_pParent = nullptr;
    AnalogTrend m_Trend;
    int32_t m_nReceived = 0;
    int32_t m_nWatch = 0;
};

class CPntPseudoAiLocal : public CPntAiLocalForm<CPntPseudoAi> {
public:
    CPntPseudoAiLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void RefreshState() override;
    void SetValue(float value) override;
    void OnCommValue(CommState state) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntPseudoAiProxy : public CPntLinkedProxyForm<CPntPseudoAiLocal, ProxyCommVia::kCommValue> {
public:
    CPntPseudoAiProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The sub unit evaluates and keeps the trend.
    void Evaluate() override;
    int32_t FindParent() override;
    void OnTrendTick(int32_t time, int32_t restart) override;
    // The error code that the sub unit reports.
    void OnRemoteValue(float code) override;
    void OnRemoteAiValue(float value) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    // Filed, then registered with the analog-input task.
    bool AfterLoad(int32_t periodic) override;
};

class CPntPseudoAiRemote : public CPntPseudoAi {
public:
    // A trend of 576 samples inside the point.
    CPntPseudoAiRemote();

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void OnTrendTick(int32_t time, int32_t restart) override;
    void SetValue(float value) override;
    void OnErrorValue(int32_t code) override;
    void OnCommValue(CommState state) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
