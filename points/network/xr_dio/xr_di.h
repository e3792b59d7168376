// The network adaptor's contact input (type code 6): a contact that an
// adaptor on a network port reports in its 30-byte polled block (bit 0 of
// byte 6).  Forms: the Local point of a port that the main unit serves
// ("XrDi"), the Proxy point of a sub unit's port ("XrDi-P", built on the
// Local form) and the Remote point on that sub unit ("XrDi-R").  Every
// operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/kind/counting_form.h"
#include "points/kind/linked_proxy_form.h"
#include "points/kind/on_off_counter.h"
#include "points/network/base/xr_record_point.h"

class CPntXrDi : public CPntXrRecordPoint {
public:
    Rep_t GetRep();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void RegisterPortIndex() override;
    void SetCtrlFlagBit0(int32_t on) override;

protected:
    CPntXrDi();

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    COnOffCounter m_Counter;
};

class CPntXrDiLocal : public CPntCountingForm<CPntXrDi> {
public:
    CPntXrDiLocal();

    // The contact: 0 off, 1 on, 2 not yet known.
    int32_t GetInputValue();
    int32_t GetOverRunTimerId();

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    int32_t GetOnOff() override;
    void RefreshState() override;
    int32_t GetAlarmSetting(int32_t bit) override;
    void OnTimer(int32_t id) override;
    void OnCommState(CommState state) override;
    void SetPollStatus(XrPollBlock block) override;

protected:
    // Acts only on a change: the run counting, the report with
    // communication normal and the over-running watch.
    void SetInputValue(int32_t value);

    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    int32_t m_nInputValue = 2;
};

class CPntXrDiProxy : public CPntLinkedProxyForm<CPntXrDiLocal, ProxyCommVia::kCommState> {
public:
    CPntXrDiProxy() = default;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
};

class CPntXrDiRemote : public CPntXrDi {
public:
    CPntXrDiRemote() = default;

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    int32_t GetOnOff() override;
    void AddRunTime(int32_t seconds) override;
    void OnCommState(CommState state) override;
    void SetPollStatus(XrPollBlock block) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

// The point of that identifier when it is a network contact input, else
// null.
CPntXrDi* FindXrDiById(int32_t id);
