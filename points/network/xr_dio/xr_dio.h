// The network adaptor's contact output with feedback (type code 7): an
// output that the point switches with the 27-byte unit command frame and
// whose contact the adaptor reports back in its polled block.  Sub-types:
// 0 an ordinary output, 4 a lock output, 5 an inverted lock output (the
// contact sense inverted both ways).  Forms: the Local point ("XrDio"),
// the Proxy point of a sub unit's port ("XrDio-P", built on the Local
// form) and the Remote point on that sub unit ("XrDio-R").  Commands have
// two stages: RequestOnOff checks and posts an operation request; ExecOnOff,
// which the operation task calls back, sends the frame (or, for a Proxy,
// asks the sub unit to).  Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/kind/counting_form.h"
#include "points/kind/linked_proxy_form.h"
#include "points/kind/on_off_counter.h"
#include "points/network/base/xr_record_point.h"

// The in/out's own values of its record.
struct XrDioValues_t {
    int32_t restore_value = -1;  // 0 off, 1 on, -1 not known
    int32_t sub_type = 0;
    int32_t repeat_mode = 0;  // 1: the last request is repeated at each repeat timer
    int32_t repeat_interval = 180;
};

inline constexpr int32_t kXrDioLockOutput = 4;
inline constexpr int32_t kXrDioInvertedLock = 5;

class CPntXrDio : public CPntXrRecordPoint {
public:
    virtual void RequestRepeat(int32_t mode, int32_t seconds);
    virtual void SetRepeat(int32_t mode, int32_t seconds);
    virtual int32_t GetRepeatMode();
    virtual int32_t GetRepeatInterval();

    int32_t GetSubType();
    int32_t GetRestoreValue();
    int32_t GetRestoreTarget();
    uint8_t GetRecordFlag();
    Rep_t GetRep();
    int32_t GetStopRetryTimerId();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void RegisterPortIndex() override;
    int32_t IsOnOffControl() override;
    void WriteMgmtPointXml(CNcXmlBuf* buffer) override;

protected:
    CPntXrDio();

    bool IsLockOutput() const;
    bool IsInverted() const { return m_Values.sub_type == kXrDioInvertedLock; }
    // The 27-byte command frame: off with only the on/off-given bit while
    // an emergency stop is active, else the on/off (inverted for an
    // inverted output); SendXrFrame's result.
    int32_t SendOnOffFrame(int32_t on);
    // The stop-retry timer armed for an active stop, stopped otherwise; the
    // active stop requests off.
    void HoldOffForStop(int32_t active);

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    COnOffCounter m_Counter;
    XrDioValues_t m_Values;
    int32_t m_nRestoreTarget = -1;
    int32_t m_nStopRetryTimer = -1;
    int32_t m_nRepeatTimer = -1;
};

class CPntXrDioLocal : public CPntCountingForm<CPntXrDio> {
public:
    CPntXrDioLocal();

    int32_t GetOutputState();
    int32_t GetLastRequest();
    int32_t GetCommandedOnOff();
    int32_t GetAnswerBackTimerId();
    int32_t GetLockTimerId();
    int32_t GetRepeatTimerId();
    int32_t GetOverRunTimerId();

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void RequestOnOff(int32_t on_off, int32_t code) override;
    int32_t GetOnOff() override;
    void StartKindRun() override;
    void StoreRestoreState() override;
    void SetRestoreState(int32_t on) override;
    void OnEmgStop(int32_t active) override;
    void ExecOnOff(int32_t on_off, int32_t sequence) override;
    void RefreshState() override;
    int32_t GetAlarmSetting(int32_t bit) override;
    void OnTimer(int32_t id) override;
    int32_t SetOperationLock(int32_t value) override;
    void ReleaseOperationLock(int32_t value) override;
    int32_t SetOperationLock2(int32_t value) override;
    void ReleaseOperationLock2(int32_t value) override;
    void OnCommState(CommState state) override;
    void SetPollStatus(XrPollBlock block) override;

protected:
    // The source of a command: {6, 0, 1} for off while an emergency stop is
    // active, else {255, 0, 1}.
    OpSource_t CommandSource(int32_t on_off);
    // Steps 1 and 2 of a command: the sequence, the point's checks, the
    // emergency stop and the operation locks.
    bool MayExec(int32_t on_off, int32_t sequence, const OpSource_t* source);
    // Records a command that went out: the commanded on/off and the
    // answer-back timer.
    void TakeCommand(int32_t on_off);
    // Acts only on a change: the counting, the report, the over-running
    // watch and the illegal-change watch.
    void SetOutputState(int32_t state);
    // Requests off with the last request kept.
    void RequestOffKeepingLast();
    // Running, then the restore target driven once.
    void RunRestore();

    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    int32_t m_nOutputState = 0;
    int32_t m_nLockTimer = -1;
    int32_t m_nLastRequest = 0;
};

class CPntXrDioProxy : public CPntLinkedProxyForm<CPntXrDioLocal, ProxyCommVia::kCommState> {
public:
    CPntXrDioProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // Steps 1 and 2 (the point's checks without a source), then proxy
    // message 101 to the point's unit, and the command is recorded.
    void ExecOnOff(int32_t on_off, int32_t sequence) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
};

class CPntXrDioRemote : public CPntXrDio {
public:
    CPntXrDioRemote() = default;

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void RequestOnOff(int32_t on_off, int32_t code) override;
    int32_t GetOnOff() override;
    void AddRunTime(int32_t seconds) override;
    void OnEmgStop(int32_t active) override;
    void ExecOnOff(int32_t on_off, int32_t sequence) override;
    void OnTimer(int32_t id) override;
    void OnCommState(CommState state) override;
    void SetPollStatus(XrPollBlock block) override;
    void RequestRepeat(int32_t mode, int32_t seconds) override;
    void SetRepeat(int32_t mode, int32_t seconds) override;
    int32_t GetRepeatMode() override;
    int32_t GetRepeatInterval() override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
