// The outdoor unit point (type code 8): one outdoor unit on a network port,
// named by its Vistra address.  It keeps a capacity level (0, 40, 70 or
// 100) that it sends to the unit in a 13-byte frame, two requested levels of
// which the lower one is requested from the operation task, the unit's
// communication state, error code and five state values, the last control
// record handed to the control task, and, when its storage settings keep
// it, a per-minute day table of the unit's state whose day runs from 22:00
// to 21:59.  The outdoor unit at concent-addr 32 takes no level operation.
// Forms: the Local point ("XrOut"), the Proxy point of a sub unit's unit
// ("XrOut-P", built on the Local form) and the Remote point on that sub
// unit ("XrOut-R").  Every operation holds the point's lock.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/containers/long_array.h"
#include "points/core/requests/proxy_messages.h"
#include "points/kind/proxy_link.h"
#include "points/network/base/xr_record_point.h"
#include "points/network/outer/outer_sections.h"

// The control record: four ints, four bytes, one int (24 bytes).
struct XrOuterCtrl_t {
    int32_t values[4] = {0, 0, 0, 0};
    uint8_t bytes[4] = {22, 1, 8, 8};
    int32_t last = 0;

    bool operator==(const XrOuterCtrl_t&) const = default;
};
// The record's little-endian bytes.
void PutXrOuterCtrl(const XrOuterCtrl_t& record, uint8_t (&bytes)[kXrOuterRecordSize]);
// The state code of a control record: 1 when its first int is 1; else 4
// when its second is not 0; else 3 when its fourth is 1; else 2.
int32_t XrOuterStateCode(const XrOuterCtrl_t& record);

// The outdoor unit's own values of its record.
struct XrOuterValues_t {
    int32_t vistra_address = 0;
    int32_t record_int1 = 0;  // version 1 of the Local record only
    int32_t record_int2 = -1;
    int32_t linked_id = -1;
};

inline constexpr int32_t kXrOuterStateValues = 5;
inline constexpr int32_t kXrOuterSharedAddr = 32;
inline constexpr int32_t kStatusOuterAlarm = 0x4000;
inline constexpr int32_t kStatusOuterLinked = 0x8000;
// The control task's message: {0, port-no, linked id} and 16 bytes of no value.
inline constexpr int32_t kXrOuterCtrlMsgSize = 28;
// The unit command task's message: {1, port-no, Vistra address, value}.
inline constexpr int32_t kXrOuterUnitCmdSize = 16;
inline constexpr int32_t kXrOuterLevelFrameSize = 13;

// The 13-byte level frame: the level code 0x84 for 0, 0x82 for 40, 0x81 for
// 70 and 0x80 for any other level.
void BuildXrOuterLevelFrame(uint8_t (&frame)[kXrOuterLevelFrameSize], int32_t concent_addr,
                            int32_t level);

class CPntXrOuter : public CPntXrRecordPoint {
public:
    virtual void SetCtrlRecord(const XrOuterCtrl_t& record);
    virtual void RequestLevel(int32_t level, int32_t which);
    virtual void SetLevel(int32_t level);
    virtual void OnRemoteReport(int32_t level, int32_t state_code);
    virtual int32_t PostUnitCommand(uint8_t value);
    virtual void SetValuePair(int32_t first, int32_t second);
    virtual void SetMemberList(const CLongArray& members);
    // The unit's measured current in amperes (read by the virtual pulse
    // point under this point's lock).
    virtual void SetFloatValue(float value);
    virtual void OnUnitCommState(CommState state);
    virtual void OnUnitErrorCode(int32_t code);
    virtual void OnUnitStateValues(const int32_t (&values)[kXrOuterStateValues]);
    // The unit's error block, or none: the error code becomes the decoded
    // code of a stop error (kind 3), else 0, when it differs.
    virtual void OnUnitErrorFrame(const uint8_t* block, int32_t size);

    float GetFloatValue();
    int32_t GetLevel();
    int32_t GetStateCode();
    int32_t GetReportedStateCode();
    int32_t GetLinkedId();
    XrOuterCtrl_t GetCtrlRecord();
    XrOuterChikuP_t GetStorageSettings();
    // A copy of the day table; false when the point has none.
    bool GetDayTable(XrOuterDayTable_t& out);
    int32_t GetStateValue(int32_t index);
    int32_t GetResendTimerId();
    void SetStateCode(int32_t code);
    void SetReportLink(int32_t flag);

    // ---- The load path, which this program runs ----
    int32_t GetType() override;
    int32_t GetVistraAddress() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void ApplyInitialControl() override;
    void AddRunTime(int32_t seconds) override;
    void CloseDailyData(int32_t time, int32_t flag) override;
    void ReportDailyData() override;
    void ReportCurrentOnOff() override;
    int32_t GetAlarmSetting(int32_t bit) override;
    void WriteMgmtPointXml(CNcXmlBuf* buffer) override;
    void OnCommState(CommState state) override;

protected:
    CPntXrOuter() = default;

    // The level gate: data control on, an operable run state, not the
    // shared address and the demand or eco option set.
    bool MayTakeLevel();
    bool IsSharedAddr() const { return m_PCom.concent_addr == kXrOuterSharedAddr; }
    // The communication state of the Local and Proxy forms: on a change to
    // 1 the reports since the loss, a waiting run and the lower level.
    void ApplyCommState(CommState state);
    // The Local and Proxy forms' level frame at the resend timer, only with
    // communication state 1 when `comm_test`.
    void OnLevelTimer(int32_t id, bool comm_test);
    // The day table's minute at the time (the Local and Proxy cycle).
    void RecordDayTable(int32_t time);
    // Stores changed state values; `alarm`: status bit 0x4000 follows the
    // first value being 2.
    void TakeStateValues(const int32_t (&values)[kXrOuterStateValues], bool alarm);
    // The resend timer armed when the level options allow it.
    void ArmResendForLevels();

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    XrOuterValues_t m_Values;
    XrOuterCtrl_t m_Ctrl;
    int32_t m_nStateCode = 0;
    int32_t m_nReportedStateCode = 0;
    int32_t m_nReportLink = 0;
    int32_t m_nValuePair[2] = {0, 0};
    CLongArray m_Members;
    float m_fFloatValue = 0.0f;
    int32_t m_nLevel = 100;
    XrOuterChikuP_t m_Storage;
    int32_t m_StateValues[kXrOuterStateValues] = {1, 0, 0, 0, 0};
    std::unique_ptr<XrOuterDayTable_t> m_pDayTable;
    int32_t m_nResendTimer = -1;
    int32_t m_nLevel1 = 100;
    int32_t m_nLevel2 = 100;
};

class CPntXrOuterLocal : public CPntXrOuter {
public:
    CPntXrOuterLocal();

    int32_t GetLevel1();
    int32_t GetLevel2();

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void OnCycle(int32_t time) override;
    void OnTimer(int32_t id) override;
    int32_t SetOperationLock(int32_t value) override;
    void ReleaseOperationLock(int32_t value) override;
    int32_t SetOperationLock2(int32_t value) override;
    void ReleaseOperationLock2(int32_t value) override;
    void OnUnitCommState(CommState state) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntXrOuterProxy : public CPntXrOuterLocal {
public:
    CPntXrOuterProxy() = default;

    int32_t GetLinkFlag();
    CommState GetRemoteState();

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnUnitLinkLost(int32_t unit, int32_t flag) override;
    void OnUnitLinkRestored() override;
    void OnRemoteState(int32_t value) override;
    void OnRemoteValue(float value) override;
    void SetCtrlRecord(const XrOuterCtrl_t& record) override;
    void SetLevel(int32_t level) override;
    void OnRemoteReport(int32_t level, int32_t state_code) override;
    void OnUnitCommState(CommState state) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    CProxyLink m_Link;
};

class CPntXrOuterRemote : public CPntXrOuter {
public:
    CPntXrOuterRemote() = default;

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void OnTimer(int32_t id) override;
    void RequestLevel(int32_t level, int32_t which) override;
    int32_t PostUnitCommand(uint8_t value) override;
    void SetValuePair(int32_t first, int32_t second) override;
    void SetMemberList(const CLongArray& members) override;
    void SetFloatValue(float value) override;
    void OnUnitCommState(CommState state) override;
    void OnUnitStateValues(const int32_t (&values)[kXrOuterStateValues]) override;
    void OnUnitErrorFrame(const uint8_t* block, int32_t size) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

// The outdoor unit with that identifier, null when none.
CPntXrOuter* FindXrOuterById(int32_t id);
// The outdoor unit of this unit number, port and Vistra address, null when none.
CPntXrOuter* FindXrOuterByVistraAddress(int32_t mira_no, int32_t port_no, int32_t address);
// The unit's measured current under its lock, for the virtual pulse points;
// false when the point is no outdoor unit.
bool ReadXrOuterCurrent(CMiraPoint& unit, float& current);
