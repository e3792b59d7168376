// CPntXrInner: the point of an indoor-type unit on the air-conditioner
// network (type code 9).  As a kind of its own it is the indoor unit (inner
// type 0); the ventilator, air-handling unit, chiller and desiccant
// ventilator kinds build on it and keep its data, its record and most of
// its operations.
//
// Forms: the Local point ("XrIn") drives the unit through its port; the
// Proxy point ("XrIn-P", on the Local form) is the main unit's image of a
// unit that a sub unit drives, whose commands become proxy messages; the
// Remote point ("XrIn-R") is that sub unit's side, which executes what the
// main unit forwards and keeps no daily data or trend.
//
// Commands pass two stages: a request stage checks the point and posts to
// the operation task; the execute stage, which the task calls back, sends
// the bus frames (or, for a Proxy, the proxy message).  Every operation
// holds the point's lock.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/kind/counting_form.h"
#include "points/kind/on_off_counter.h"
#include "points/network/base/xr_record_point.h"
#include "points/network/inner/inner_sections.h"
#include "points/network/inner/inner_sources.h"
#include "points/network/inner/inner_unit_records.h"
#include "points/network/inner_auto/inner_auto_state.h"
#include "points/network/unit_common/unit_proxy_commands.h"
#include "points/network/unit_common/unit_remote_form.h"
#include "points/network/unit_common/vent_on_off.h"

class CXrPort;

inline constexpr uint8_t kRkkDefault[3] = {2, 1, 1};

// How an indoor-type kind reads its 18-byte report (StoreStatus18):
//   - room_flag_16_valid: a byte 12 of 16 gives a room value as 0 does (the
//     indoor unit); otherwise only 0 does;
//   - direction_and_fan: byte 16 gives the air direction and the fan step
//     (the indoor unit).
struct XrStatus18Policy {
    bool room_flag_16_valid = true;
    bool direction_and_fan = true;
};
inline constexpr XrStatus18Policy kXrIndoorStatus18{};

class CPntXrInner : public CPntXrRecordPoint {
public:
    CPntXrInner();

    // ---- Operations added to the point's table, in slot order ----

    virtual void RequestOperation(const XrInnerOperation_t& operation, const OpSource_t& source);
    virtual void RequestOperationDefault(const XrInnerOperation_t& operation);
    virtual void Operate(const XrInnerOperation_t& operation, const OpSource_t& source);
    virtual void OperateDefault(const XrInnerOperation_t& operation);
    virtual void StoreRestoreOperation(const XrInnerOperation_t& operation);
    virtual XrInnerDisplay_t GetDisplayRecord();
    virtual XrInnerCaps_t GetCapsRecord();
    virtual XrInnerStatus_t GetStatusRecord();
    virtual XrInnerSummary_t GetSummary();
    virtual int32_t IsSetbackEnabled();
    virtual void RequestInnerMode(int32_t value);
    virtual void SendLockFrame(int32_t on);
    // Shift, upper and lower in hundredths of a degree.
    virtual void ShiftSetPoint(int32_t shift, int32_t upper, int32_t lower);
    virtual int32_t IsSetPointLimitPort();
    virtual void SendFrame50();
    virtual void SetAutoSwitch(const XrAutoSwitch_t& setting);
    virtual void SetPointLimits(const LimS_t& limits);
    virtual void CheckTempLimit(float upper, float lower, float hysteresis);
    virtual void EndTempLimit();
    virtual void ClearTempLimitCount();
    virtual void CheckHeatOpt(float threshold);
    virtual void SetHeatOptEnabled(int32_t enable);
    virtual void SetTeEnabled(int32_t enable, int32_t quiet);
    virtual void InitTe();
    virtual void SetOptStartTarget(const XrOptStartTarget_t& target);
    virtual void OnOptStartTick(int32_t now);
    virtual void ResetOptStart();
    virtual void GetOptStartRecord(uint8_t (&record)[kOptStartRecordBytes]);
    virtual void SetOptStartRecord(const uint8_t (&record)[kOptStartRecordBytes]);
    virtual int32_t IsOptStartRunning();
    virtual void OnSetbackTick(const XrSetbackBand_t& band);
    virtual void StartSetback(int32_t kind, int32_t code, const OpSource_t& source);
    virtual void ExpireSetbackDelay();
    virtual void RequestSetbackOnOff(int32_t on, int32_t code);

    // ---- The load path, which this program runs ----
    int32_t GetInnerType() override;
    int32_t GetType() override;
    int32_t GetVistraAddress() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    int32_t IsOnOffControl() override;
    void RegisterPortIndex() override;
    bool IsOperable(const OpSource_t* source) override;
    int32_t GetOnOff() override;
    int32_t GetValue(int32_t kind, float& value) override;
    void WriteMgmtPointXml(CNcXmlBuf* buffer) override;
    void OnErrorCode(int32_t code) override;
    void ReportEquipMalfunc(int32_t code) override;
    OpSource_t GetOperationSource(int32_t time, int32_t on_off) override;
    void AddRunTime(int32_t seconds) override;
    // Before writing, the stored operation gives the current RKK record.
    int32_t SaveData(CUtlFFSStream& stream) override;
    void OnCommState(CommState state) override;
    void SetStatus22(XrStatus22 block) override;
    void SetPollStatus(XrPollBlock block) override;
    void SetStatus18(XrReport<18> block) override;
    void OnCapsReply(std::span<const uint8_t> record) override;

    // ---- RKK record ----

    void GetRkk(uint8_t (&rkk)[3]);
    // A record that differs is kept and, where the main unit keeps the
    // records, stored in CXrInnerRkkDB.
    void SetRkk(const uint8_t (&rkk)[3]);
    // The record from CXrInnerRkkDB where the main unit keeps it, else
    // {2, 1, 1}.
    void LoadRkk();
    // The record, {2, 1, 1} while data control is off, item 0 1 during an
    // emergency stop.
    void GetEffectiveRkk(uint8_t (&rkk)[3]);
    int32_t IsRkkPort();
    int32_t GetRkkMask();

    // ---- Other operations ----

    int32_t IsInhibited();
    // 2 heating, 1 cooling, 0 neither, from the stored polled block.
    int32_t GetHeatCoolState();
    int32_t IsDryOrderable();
    // Keeps the record as the last status record and attributes the change
    // to the last mode and set-point commands; nothing while data control
    // is off.
    void NoteStatusChange(const XrInnerStatus_t& record);

    // Read access for the tests and the other indoor-type kinds.
    XrInnerConfig_t GetConfig();
    LimS_t GetLimS();
    XrInnerOperation_t GetStoredOperation();
    XrInnerOperation_t GetRestoreOperation();
    int32_t GetRestoreRequest();
    int32_t GetExpectedOnOff();
    int32_t GetFanStepCap();
    XrInnerAutoState_t GetAutoState();
    Rep_t GetRep();
    XrModeCommand_t GetLastModeCommand();
    XrSetPointCommand_t GetLastSetPointCommand();
    XrOnOffCommand_t GetLastOnOffCommand();
    XrInnerStatus_t GetLastStatus();
    float GetRoomValue();
    int32_t GetRoomValid();
    uint8_t GetDirection();
    uint8_t GetFanStep();
    void GetWarningPair(int32_t (&pair)[2]);

protected:
    // The steps every form's after-load step shares: the daily-data check,
    // the registration, the RKK record and the restore by the Wat restore
    // mode.  False when the manager refused the point.
    bool RegisterAndRestore();
    // The point's port, null when it is not in the list.
    CXrPort* FindOwnPort();
    // Whether the main unit keeps the RKK records in CXrInnerRkkDB.
    bool UsesRkkStore();
    // The opd wait time, read from the configuration at the first use.
    int32_t GetOpdWaitTime();
    bool IsEmgStopOn();

    // ---- Status input ----

    void SetErrorFromPoll(int32_t code);
    // The 18-byte report stored and read as `policy` says; a status record
    // that did not change keeps the room value from before, one that
    // changed is noted (NoteStatusChange).
    void StoreStatus18(XrReport<18> block, const XrStatus18Policy& policy);
    // A polled on/off that differs from the stored block's.
    void TakeOnOffChange(int32_t value);
    // After a polled status is stored: the set-point limits, the set-point
    // shift's restart when the side changed, the setback update.
    virtual void AfterPoll(int32_t side_before);
    // An observed change to off (the timer extension's time).
    virtual void OnObservedOff();
    // The automatic mode change after an 18-byte status.
    virtual void RunAutoSwitch();

    // ---- Control ----

    // The start with the pending restore, the rule of every indoor-type
    // unit: the run state becomes kRunning; unless the unit is inhibited,
    // `resend` sends the unit what it must hold and, with a restore pending,
    // `restore_setting` restores what the kind keeps beside the operation
    // (the ventilator's setting), the restore operation is applied and its
    // on/off executed past the interlock (SwitchPastInterlock); last the
    // restore request is cleared.
    template <typename Resend, typename RestoreSetting>
    void StartWithRestore(Resend resend, RestoreSetting restore_setting) {
        CUtlSemaphore guard(this);
        SetRunState(RunState::kRunning);
        if (IsInhibited() == 0) {
            resend();
            if (IsRestorePending()) {
                const OpSource_t source = OwnSource(kSrcRestore);
                restore_setting();
                Operate(m_RestoreOp, source);
                if (m_RestoreOp.on_off_given == 1) {
                    SwitchPastInterlock([&] {
                        ExecOnOffFrom(m_RestoreOp.on_off != 0 ? 1 : 0, NextRequestSeq(), &source);
                    });
                }
            }
        }
        SetRestoreRequest(0);
    }
    // The indoor unit's: the refresh (Refresh) as its resend, no setting.
    void StartWithRestore();
    void Refresh();
    // Locked while operation lock 2 is 1, lock 1 is 1, or lock 1 is 2 with
    // a set-point shift of 99 or more.
    bool IsLocked();
    // A unit command frame carrying the RKK byte (and what `fill` adds).
    int32_t SendUnitFrame(void (*fill)(std::span<uint8_t, 27> frame, int32_t value), int32_t value);
    // A unit command frame with only the RKK byte; the Proxy form sends none
    // (the sub unit drives its port).
    virtual int32_t SendRefreshFrame();
    uint8_t BuildXrRkkByte();
    void ApplyRkkToOperation(XrInnerOperation_t& operation);
    // Steps 4 of the execute stage: the given RKK items; true when the
    // record changed.
    bool TakeGivenRkk(const XrInnerOperation_t& operation);
    // The unit command frame of a given mode, set point, RKK or kept values.
    void SendOperationFrame(const XrInnerOperation_t& operation);
    void RememberOnOffSource(int32_t on_off, const OpSource_t& source);
    void RememberCommandSource(const XrInnerOperation_t& operation, const OpSource_t& source);
    // The failure timer armed for the executed on/off when its settings ask.
    void ArmFailureTimer(int32_t on_off);
    // SetRestoreState of the Local forms: with restore mode 1 on a unit not
    // inhibited, the on/off to restore (1 on, else off) and the request.
    void TakeRestoreOnOff(int32_t on);
    // The set-point shift's bound on a given set point.
    void BoundShiftedSetPoint(XrInnerOperation_t& operation);
    void RelativeSetPointChange(XrInnerOperation_t& operation);
    void CaptureShiftBase(bool* took_new_side);
    void ClearShiftState();
    void EnforceSetPointLimits();
    void RestartShift(int32_t side_before);
    // An operation that gives only the set point.
    static XrInnerOperation_t SetPointOperation(float set_point);

    // The two active flags of the automatic functions in CXrInnerGlbDB:
    // read after loading, written on each change.
    void LoadTempLimitFlag();
    void LoadHeatOptFlag();
    void SaveTempLimitFlag();
    void SaveHeatOptFlag();

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;
    // Settles the record's values: the fan-control flag 0 or 1, the
    // fan-step capability 2, the if-addr into the point.
    bool AcceptRecord() override;

    XrInnerConfig_t m_Config;
    COnOffCounter m_Counter;
    int32_t m_nFanStepCap = 2;
    LimS_t m_LimS;
    uint8_t m_Rkk[3] = {2, 1, 1};
    uint8_t m_Status18[18] = {};
    float m_fRoomValue = 0.0f;
    int32_t m_nRoomValid = 0;
    uint8_t m_byDirection = 255;
    uint8_t m_byFanStep = 255;
    int32_t m_nWarning[2] = {};
    XrInnerOperation_t m_StoredOp;
    XrInnerOperation_t m_RestoreOp;
    XrOnOffCommand_t m_LastOnOff;
    XrModeCommand_t m_LastMode;
    XrSetPointCommand_t m_LastSetPoint;
    XrInnerStatus_t m_LastStatus;
    XrInnerAutoState_t m_Auto;
    int32_t m_nOpdWaitTime = -1;
    // The set-point shift (Local and Proxy), in degrees.
    float m_fShiftBase = 26.0f;
    float m_fShift = 0.0f;
    float m_fShiftUpper = 28.0f;
    float m_fShiftLower = 20.0f;
    int32_t m_nShiftSide = 0;
    // The emergency-stop command timer: armed while a stop holds the unit off.
    int32_t m_nEmgStopTimer = -1;
    // An on request that leaves the timer extension's time (heating
    // optimisation).
    bool m_bKeepTeTime = false;
};

// The indoor unit's on/off: operable for the request's source; an "on"
// under operation lock 1 taken; the commanded on/off the request as given.
// Its automatic functions step in around the stages: a request of on clears
// the timer extension's time, of off an active heating optimisation, any
// request an active temperature limit; a posted request updates the
// setback; an executed on/off keeps the time of the command.
inline constexpr XrVentOnOffPolicy kXrInnerOnOff{
    .source_operability = true, .on_lock = XrOnLockRule::kTaken, .commands_as_given = true};

class CPntXrInnerLocal : public CPntXrVentOnOffForm<CPntCountingForm<CPntXrInner>, kXrInnerOnOff> {
public:
    CPntXrInnerLocal() = default;

    // Whether the setback is active (state 5 or 6).
    bool IsSetbackActive();

    // ---- The load path, which this program runs ----
    void InitTe() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void StartKindRun() override;
    void PowerUp(int32_t flag) override;
    void OnCycle(int32_t arg) override;
    void OnEmgStop(int32_t active) override;
    void OnTimer(int32_t id) override;
    int32_t GetAlarmSetting(int32_t bit) override;
    void ApplyInitialControl() override;
    void ResendOutput() override;
    void RefreshState() override;
    void StoreRestoreState() override;
    void SetRestoreState(int32_t on) override;
    int32_t SetOperationLock(int32_t value) override;
    void ReleaseOperationLock(int32_t value) override;
    int32_t SetOperationLock2(int32_t value) override;
    void ReleaseOperationLock2(int32_t value) override;

    void RequestOperation(const XrInnerOperation_t& operation, const OpSource_t& source) override;
    void RequestOperationDefault(const XrInnerOperation_t& operation) override;
    void Operate(const XrInnerOperation_t& operation, const OpSource_t& source) override;
    void OperateDefault(const XrInnerOperation_t& operation) override;
    void StoreRestoreOperation(const XrInnerOperation_t& operation) override;
    XrInnerSummary_t GetSummary() override;
    void RequestInnerMode(int32_t value) override;
    void SendLockFrame(int32_t on) override;
    void ShiftSetPoint(int32_t shift, int32_t upper, int32_t lower) override;
    void SendFrame50() override;
    void SetPointLimits(const LimS_t& limits) override;

    // The automatic functions (the Proxy form shares them).
    void SetAutoSwitch(const XrAutoSwitch_t& setting) override;
    void CheckTempLimit(float upper, float lower, float hysteresis) override;
    void EndTempLimit() override;
    void ClearTempLimitCount() override;
    void CheckHeatOpt(float threshold) override;
    void SetHeatOptEnabled(int32_t enable) override;
    void SetTeEnabled(int32_t enable, int32_t quiet) override;
    void SetOptStartTarget(const XrOptStartTarget_t& target) override;
    void OnOptStartTick(int32_t now) override;
    void ResetOptStart() override;
    void GetOptStartRecord(uint8_t (&record)[kOptStartRecordBytes]) override;
    void SetOptStartRecord(const uint8_t (&record)[kOptStartRecordBytes]) override;
    int32_t IsOptStartRunning() override;
    void OnSetbackTick(const XrSetbackBand_t& band) override;
    void StartSetback(int32_t kind, int32_t code, const OpSource_t& source) override;
    void ExpireSetbackDelay() override;
    void RequestSetbackOnOff(int32_t on, int32_t code) override;

protected:
    // The setback's update after a poll and after an on/off request.
    void UpdateSetbackAfterPoll();
    // Timer extension, on each cycle.
    void RunTimerExtension();
    // Request off / on / mode from an automatic function.
    void RequestOwnOnOff(int32_t on_off, uint8_t kind);
    void RequestOwnMode(int32_t mode, uint8_t kind);
    // The temperature limit's start check; true when it started the unit.
    bool StartTempLimit(float upper, float lower, float room);
    // Clears an active flag and saves it.
    void ClearTempLimitActive();
    void ClearHeatOptActive();
    bool IsRecentExec();
    // The optimised start's steps.
    float RingAverage(int32_t offset);
    float NewestSample();
    int32_t OptStartEstimate();
    bool OptStartAborts(bool running);
    bool RoomStopsMoving();
    void UpdateOptStartTable();
    uint8_t* OptStartTable();

    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void AfterPoll(int32_t side_before) override;
    void OnObservedOff() override;
    void RunAutoSwitch() override;
    void BeforeOnOffRequest(int32_t on_off) override;
    void AfterOnOffRequest(int32_t on_off, const OpSource_t& source) override;
    void AfterOnOffExec() override;
};

class CPntXrInnerProxy : public CPntXrUnitProxyCommands<CPntXrInnerLocal> {
public:
    CPntXrInnerProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void Operate(const XrInnerOperation_t& operation, const OpSource_t& source) override;
    void SendLockFrame(int32_t on) override;
    void SendFrame50() override;
    // The Proxy gives no values of its own (the point base's answer).
    int32_t GetValue(int32_t kind, float& value) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    int32_t SendRefreshFrame() override;
};

// Unlike the other kinds' Remote forms, it counts its run time as the indoor
// unit does.
class CPntXrInnerRemote : public CPntXrUnitRemoteForm<CPntXrInner> {
public:
    CPntXrInnerRemote() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void AddRunTime(int32_t seconds) override { CPntXrInner::AddRunTime(seconds); }
    void SetStatus18(XrReport<18> block) override;
    XrInnerStatus_t GetStatusRecord() override;
    void OperateDefault(const XrInnerOperation_t& operation) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
