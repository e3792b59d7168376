// CMiraPoint: the base of every point kind of the air-conditioner network and
// of the controller's own inputs and outputs (the hot-water-supply kinds
// excepted).  It holds what every point has: the common record, the
// communication state, error code and status word, the daily run data and
// the optional trend ring, the run state, the watch and limit settings, the
// emergency-stop masks, the request sequence, the report state of
// malfunction reports and the last values reported.
//
// Its virtual operations are the contract between the point manager, the
// point factory, the kinds and the exports; each kind overrides what it
// needs.  Every operation, virtual or not, holds the point's own re-entrant
// lock for its whole body.
//
// In this system a point is built by the factory, filled by LoadData and
// registered with the point manager; afterwards it is only read.  The
// run-time operations are kept, but no controller task drives them, and the
// change notifications have no receiver: they only take the lock.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/framework/semaphore.h"
#include "points/core/comm_state.h"
#include "points/core/mdl_abst.h"
#include "points/core/pcom.h"
#include "points/core/physical_info.h"
#include "points/core/point_base_records.h"
#include "points/core/run_state.h"

class CFrmLock;
class CNcXmlBuf;
class CUtlFFSStream;

// Type codes of the point kinds, as GetType returns them.
enum PointType : int32_t {
    kTypeCoreAi = 1,
    kTypeXrPi = 2,
    kTypeCoreDo = 3,
    kTypeCoreDi = 4,
    kTypeCorePi = 5,
    kTypeXrDi = 6,
    kTypeXrDio = 7,
    kTypeXrOuter = 8,
    kTypeXrUnit = 9,
    kTypeNLight = 10,
    kTypeCoreAo = 11,
    kTypeRS485 = 12,
    kTypeXrAi = 15,
    kTypePAi = 16,
    kTypeXrAo = 17,
    kTypeShowcase = 18,
    kTypeXrDefrost = 19,
    kTypeSeqAi = 20,
    kTypeSeqAo = 21,
    kTypeSeqDi = 22,
    kTypeSeqDio = 23,
    kTypeVirtualPi = 24,
    kTypePDi = 25,
    kTypeWagoDio = 26,
    kTypeWagoDi = 27,
    kTypeWagoAo = 28,
    kTypeWagoAi = 29,
    kTypeWagoPi = 30,
    kTypeBACnetDi = 31,
    kTypeBACnetDio = 32,
    kTypeBACnetAi = 33,
    kTypeBACnetAo = 34,
    kTypeBACnetMi = 38,
    kTypeBACnetMo = 39,
};

// Whether a type code is one of the air-conditioner network's kinds.
inline bool IsXrPointType(int32_t type) {
    switch (type) {
        case kTypeXrPi:
        case kTypeXrDi:
        case kTypeXrDio:
        case kTypeXrOuter:
        case kTypeXrUnit:
        case kTypeXrAi:
        case kTypeXrAo:
        case kTypeXrDefrost:
            return true;
        default:
            return false;
    }
}

// Inner types of a type-9 unit.
enum XrInnerType : int32_t {
    kInnerIndoor = 0,
    kInnerAirhan = 1,
    kInnerVentFanStep = 2,
    kInnerVent = 3,
    kInnerChiller = 4,
    kInnerArvena = 5,
};

// Status word bits common to the kinds.
inline constexpr int32_t kStatusAlarm1 = 1;
inline constexpr int32_t kStatusAlarm2 = 2;
inline constexpr int32_t kStatusIllegalOn = 4;
inline constexpr int32_t kStatusIllegalOff = 8;
inline constexpr int32_t kStatusOnFailure = 16;
inline constexpr int32_t kStatusOffFailure = 32;
inline constexpr int32_t kStatusOverRunning = 64;

// How a kind's run starts (CMiraPoint::StartRun).
enum class RunStart : uint8_t {
    // By either road of the run state (StartRunWith): the start and the
    // point's data or communication in either order, then the kind's start.
    kAfterData,
    // The kind's start at once, whatever the run state (the controller's
    // own contact, output and pulse points and the meter line, which run
    // without waiting for data).
    kAtOnce,
    // None: the point keeps the run state it has (the sub unit's Remote
    // forms, which only keep what the main unit reports, and run from their
    // load: CPntRecordForm::LoadData).
    kNone,
};

class CMiraPoint : public CMdlAbst {
    // The commanded on/off watch works on the watch state below.
    friend class COnOffWatch;

public:
    CMiraPoint();
    ~CMiraPoint() override;
    CMiraPoint(const CMiraPoint&) = delete;
    CMiraPoint& operator=(const CMiraPoint&) = delete;

    // ---- Virtual operations, in the order of the point's table ----

    // Kinds with a port address enter themselves in the manager's
    // port/address index.
    virtual void RegisterPortIndex();
    // Unit kinds re-apply their operation locks and initial commands.
    virtual void ApplyInitialControl();
    // 1 for the kinds with an on/off command.
    virtual int32_t IsOnOffControl();
    // Whether an operation from the source (null: none given) is allowed.
    virtual bool IsOperable(const OpSource_t* source);
    // The point's type code.
    virtual int32_t GetType() = 0;
    // Start of the loaded point's run-time state.
    virtual void PowerUp(int32_t flag) = 0;
    virtual void NoteTime();
    virtual void RequestOnOffFrom(int32_t on_off, int32_t code, const OpSource_t* source);
    virtual void RequestOnOff(int32_t on_off, int32_t code);
    // 0 off, 1 on, 2 unknown.
    virtual int32_t GetOnOff();
    // The 20-second cycle.
    virtual void OnCycle(int32_t arg);
    // Adds to the day's integrating time.
    virtual void AddRunTime(int32_t seconds) = 0;
    virtual void SaveTrend();
    // Stores {time, GetRunTime()} in the trend ring and advances it.
    virtual void AddTrendSample(int32_t time);
    // The start of the run, the rule of every kind: as the kind's
    // GetRunStart says, with its StartKindRun as its own start.
    void StartRun();
    // kAfterData; a kind that starts otherwise says so.
    virtual RunStart GetRunStart();
    // The kind's own start, the step that ends in kRunning: the run state
    // becomes kRunning; a kind whose start does more (a restore, a first
    // output) overrides it.
    virtual void StartKindRun();
    // A run awaiting its data runs with communication lost (CommState::kLost).
    virtual void StartRunTimeout();
    // The run state becomes RunState::kRestrictedStrict, or
    // RunState::kRestrictedTolerant.
    virtual void EnterRestrictedStrict();
    virtual void EnterRestrictedTolerant();
    virtual void StoreRestoreState();
    virtual void SetRestoreState(int32_t on);
    // The point passed from no active emergency stop to one (1) or back (0).
    virtual void OnEmgStop(int32_t active);
    virtual void CheckDateLimits(int32_t now);
    // Closes the day into the daily data (and the trend ring).
    virtual void CloseDailyData(int32_t time, int32_t flag);
    virtual void ReportDailyData();
    virtual void ReportCurrentOnOff();
    virtual void ExecOnOffFrom(int32_t on_off, int32_t sequence, const OpSource_t* source);
    virtual void ExecOnOff(int32_t on_off, int32_t sequence);
    virtual int32_t GetRunCount();
    virtual int32_t GetRunTime();
    virtual int32_t GetMaxRunTime();
    virtual int32_t GetMaxRunTimeStamp();
    virtual void SetMaxRunTime(int32_t seconds);
    virtual int32_t SetRunCounters(int32_t time, int32_t count);
    virtual int32_t SetRunCounters2(int32_t time, int32_t count);
    virtual void ResendOutput();
    virtual void RefreshState();
    // The setting that enables the alarm behind a status bit.
    virtual int32_t GetAlarmSetting(int32_t bit);
    virtual void OnTimer(int32_t id);
    // Writes the point's record after its kind line; 1 when all was written.
    virtual int32_t SaveData(CUtlFFSStream& stream) = 0;
    // Reads the point's record after its kind line and registers the point;
    // false on failure.
    virtual bool LoadData(CUtlFFSStream& stream, int32_t periodic) = 0;
    virtual void OnUnitLinkLost(int32_t unit, int32_t flag);
    virtual void OnUnitLinkRestored();
    virtual void OnRemoteOnOff(int32_t value);
    virtual void OnRemoteState(int32_t value);
    virtual void OnRemoteValue(float value);
    virtual int32_t SetOperationLock(int32_t value);
    virtual void ReleaseOperationLock(int32_t value);
    virtual int32_t SetOperationLock2(int32_t value);
    virtual void ReleaseOperationLock2(int32_t value);
    virtual void OnErrorCode(int32_t code);
    virtual void OnTrendTick(int32_t a, int32_t b);
    // Sets the value to 0 and returns 0; value kinds give theirs and 1.
    virtual int32_t GetValue(int32_t kind, float& value);
    // The point's "management-point" element: the start tag, the common
    // children (WriteMgmtPtCommon), the kind's "mgmtpt-subtype" and
    // "vistra-addr" (0 and 0 here), the end tag.  Nothing without a buffer.
    virtual void WriteMgmtPointXml(CNcXmlBuf* buffer);
    virtual void WriteDailyDataXml(CNcXmlBuf* buffer);
    virtual void ResendBaReport();
    virtual void ReportEquipMalfunc(int32_t code);
    virtual int32_t IsPortBlocked();
    virtual void SetCtrlFlagBit0(int32_t on);
    virtual void SetCtrlFlagBit1(int32_t on);
    virtual void SetCtrlFlagBit5(int32_t on);
    // The source of an observed on/off change; the default {0, 0, 1}.
    virtual OpSource_t GetOperationSource(int32_t time, int32_t on_off);
    virtual void OnIoCommState(CommState state);

    // Appended to the table: the queries through which the point manager
    // reads the kinds' own addresses without knowing the kinds.  The type-9
    // units answer their inner type (-1 from the base); the units, outdoor
    // units and virtual pulse points their Vistra address (0 from the base).
    virtual int32_t GetInnerType();
    virtual int32_t GetVistraAddress();

    // The lock that CPDPRObjSem holds for this point: the base takes and
    // releases its own lock and hands back none.
    virtual CFrmLock* GetObjSemLock();

    // ---- Non-virtual operations ----

    void GetPCom(PCom_t& out);
    int32_t GetId();
    CPhysicalInfo GetPhysicalInfo();
    int32_t GetIfAddr();
    bool IsDataCtrlOff();

    void SetCommState(CommState state);
    CommState GetCommState();
    // Whether the point is in communication (CommState::kNormal).
    bool IsCommNormal();
    void SetErrorCode(int32_t code);
    int32_t GetErrorCode();
    void UpdateErrorCode(int32_t code);
    void SetStatusBits(int32_t mask, int32_t on);
    int32_t GetStatusBits();
    void NotifyStatusBitChanges(int32_t old_word);

    void SetRunState(RunState state);
    RunState GetRunState();
    // IsRunStateOperable of the run state with the point's restriction
    // setting.
    bool IsRunStateOperable();
    // The start of the run: a constructed point awaits its data; one whose
    // data came first runs `kind_start`, the kind's own start, which ends in
    // kRunning; any other state stays.
    template <typename KindStart>
    void StartRunWith(KindStart kind_start) {
        StepTowardsRun(RunState::kAwaitingData, RunState::kDataBeforeStart, kind_start);
    }
    // The data or communication of the point came: a constructed point
    // notes it (kDataBeforeStart); one awaiting it runs `kind_start`.  False
    // when neither held (the run was on already, or restricted).
    template <typename KindStart>
    bool ResumeRunWith(KindStart kind_start) {
        return StepTowardsRun(RunState::kDataBeforeStart, RunState::kAwaitingData, kind_start);
    }
    // ResumeRunWith the plain start: the run state becomes kRunning.
    bool ResumeRunCommon();
    // The wait for data ended without any (StartRunTimeout): a run awaiting
    // its data takes `lose_comm`, the kind's loss of communication, and
    // runs.
    template <typename LoseComm>
    void EndRunWaitWith(LoseComm lose_comm) {
        CUtlSemaphore guard(this);
        if (m_nRunState == RunState::kAwaitingData) {
            lose_comm();
            SetRunState(RunState::kRunning);
        }
    }
    void SetRunning(int32_t value);
    void SetContRunCounting(int32_t value);
    void ResetContRunTime();
    void SetRestoreRequest(int32_t value);
    bool IsRestorePending();
    int32_t GetOperationLock();
    int32_t GetOperationLock2();
    int32_t NextRequestSeq();
    int32_t GetRequestSeq();

    // Stop numbers are taken modulo 32.
    void SetEmgStopTarget(int32_t n, int32_t on);
    bool IsEmgStopTarget(int32_t n);
    void SetEmgStopActive(int32_t n, int32_t on);
    bool IsEmgStopActive();

    // Whether the interlock of the watch settings allows an operation; any
    // while a restore switches past it (SwitchPastInterlock).
    bool CheckInterlock(const Wat_t& watch);
    // A restore's switching: runs `restore` with the point's interlock
    // allowing every operation, as if it had no source; nothing where the
    // interlock refuses every operation (kInterlockAlwaysRefused).  The
    // watch settings themselves stay as they are.
    template <typename Restore>
    void SwitchPastInterlock(Restore restore) {
        CUtlSemaphore guard(this);
        if (m_Wat.interlock_point == kInterlockAlwaysRefused) {
            return;
        }
        const bool outer = m_bPastInterlock;
        m_bPastInterlock = true;
        restore();
        m_bPastInterlock = outer;
    }

    // Makes the trend ring when there is none, then empties it.
    void InitTrendRing();
    // Clears the entry before the daily-data index when it lies more than
    // 600 seconds after now (the clock was set back).
    void CheckDailyDataTime();
    void CheckDailyDataTime(int32_t now);
    // 23:59:00 local time of that day (month 1..12).
    static int32_t GetDayEndTime(int32_t year, int32_t month, int32_t day);

    void SetReportedOnOff(int32_t on_off);
    void ReportOnOffChange(int32_t on_off);
    void ReportStateChange(int32_t new_state, int32_t old_state);

    // Change notifications to the controller's event storage (none here).
    void PowerUpNotify(int32_t flag);
    void NotifyState();
    void NotifyRunState();
    void NotifyCommState(CommState state);
    void NotifyUpdate();
    void NotifyAlarmBits();
    void NotifyStatusBitDiff(int32_t word, int32_t flag);

    // Malfunction reports to the building-automation network.
    void NotifyComMalfunc();
    void NotifyEquipMalfunc(int32_t code);
    void NotifyOnOffMalfunc(int32_t mask);
    void ResendPendingMalfunc();
    void ResetBaReport();
    // The common children of the point's "management-point" element, which
    // the kinds' WriteMgmtPointXml write between its start tag and their
    // own sub-type and Vistra address.
    void WriteMgmtPtCommon(CNcXmlBuf* buffer);
    // The same with the "mgmtpt-type" and "concent-addr" that a kind names
    // in place of its type code and its own concent-addr.
    void WriteMgmtPtCommon(CNcXmlBuf* buffer, int32_t mgmt_type, int32_t concent_addr);
    // The same children with "port-type" always "07" (the computed digital
    // and the virtual pulse points).
    void WriteMgmtPtCommonFixedPort(CNcXmlBuf* buffer);

    // Read access for the kinds' tests and the display helpers.
    int32_t GetDailyIndex();
    DailyData_t GetDailyData(int32_t index);
    const TrendRing_t* GetTrendRing() const { return m_pTrendRing.get(); }
    uint32_t GetActiveEmgStops();
    int32_t GetContRunTime();
    int32_t GetCountingOnState();
    int32_t GetSavedErrorCode();
    int32_t GetSavedStatusBits();
    int32_t GetStatusAtError();
    int32_t GetReportedOnOff();
    int32_t GetReportedState();
    int32_t GetCtrlFlags();
    MalfuncRecord_t GetLatestMalfunc();
    MalfuncRecord_t GetLatestMalfuncDc();
    BaReportState_t GetBaReportState();

protected:
    // Bodies that several kinds take as their overrides.
    // OnTimer of the digital input kinds: the over-running timer expired
    // (the timer becomes idle and status bit 64 is set); other ids nothing.
    void OnOverRunningTimer(int32_t id);
    // GetAlarmSetting of the on/off kinds: 4, 8, 16 and 32 from the watch
    // settings, 64 from the limits, other bits 0.
    int32_t GetOnOffAlarmSetting(int32_t bit);
    // GetAlarmSetting of the digital input kinds: 64 from the limits.
    int32_t GetInputAlarmSetting(int32_t bit);

    // The common children with the port type, the management type and the
    // concent-addr given.
    void WriteMgmtPtChildren(CNcXmlBuf* buffer, int32_t port_type, int32_t mgmt_type,
                             int32_t concent_addr);

    // One step of either road to the run: a constructed point goes to
    // `first`; one in `second` (the other road's first step) runs the kind's
    // start.  False for any other state.
    template <typename KindStart>
    bool StepTowardsRun(RunState first, RunState second, KindStart& kind_start) {
        CUtlSemaphore guard(this);
        if (m_nRunState == RunState::kConstructed) {
            SetRunState(first);
        } else if (m_nRunState == second) {
            kind_start();
        } else {
            return false;
        }
        return true;
    }

    // Advances the ring position by one, back to 0 at the ring's count.
    void StoreTrendEntry(int32_t time, int32_t value);
    void SetCtrlFlagBit(int32_t bit, int32_t on);

    int32_t m_nDisable = 0;
    int32_t m_nCountingOn = 2;
    int32_t m_nContCounting = 0;
    int32_t m_nContRunTime = 0;
    std::unique_ptr<TrendRing_t> m_pTrendRing;
    RunState m_nRunState = RunState::kConstructed;
    int32_t m_nRestoreEnable = 0;
    int32_t m_nRestoreRequest = 0;
    int32_t m_nRequestSeq = 0;
    PCom_t m_PCom;
    CommState m_nCommState = CommState::kNeverReported;
    int32_t m_nErrorCode = 0;
    int32_t m_nStatus = 0;
    int32_t m_nSavedStatus = 0;
    int32_t m_nSavedErrorCode = -1;
    int32_t m_nStatusAtError = 0;
    DailyData_t m_DailyData[kDailyEntries];
    int32_t m_nDailyIndex = 0;
    uint32_t m_nActiveEmgStops = 0;
    int32_t m_nOperationLock = 0;
    uint8_t m_byRecordFlag = 0;
    int32_t m_nOperationLock2 = 0;
    int32_t m_nIfAddr = 0;
    BaReportState_t m_BaReport;
    int32_t m_nCtrlFlags = 0;
    Lim_t m_Lim;
    int32_t m_nOverRunTimer = -1;
    Wat_t m_Wat;
    bool m_bPastInterlock = false;  // a restore switches past the interlock
    int32_t m_nAnswerBackTimer = -1;
    int32_t m_nIllegalWatch = 0;
    int32_t m_nCommandedOnOff = 2;
    MalfuncRecord_t m_LatestMalfunc;
    MalfuncRecord_t m_LatestMalfuncDc;
    int32_t m_nReportedOnOff = 2;
    int32_t m_nReportedState = 0;
    int32_t m_nNotifiedStatus = 0;
};

// The point with that identifier in the point manager, null when none.
CMiraPoint* LookupPoint(int32_t id);

// The on/off of a point for interlocks: 2 when the point is unknown, its
// communication is not normal or its data control is off; else 0 or 1 as
// the point answers (any other answer 2).
int32_t GetPointOnOff(int32_t id);

// The lock accessor that the point model installs for CPDPRObjSem: a point
// answers through GetObjSemLock, any other object with its own lock.
CFrmLock* PointSemLockAccessor(CFrmAbstObject* object);
