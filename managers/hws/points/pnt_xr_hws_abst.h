// The base of the hot-water-supply points (tank, heat source, post-heater):
// model objects, not CMiraPoint points, made by their group's start-up and
// filed by the hot-water-supply manager.  Every method runs under the
// hot-water lock.  The kind's row (hws_kind.h) gives what differs.
#pragma once

#include <cstdint>
#include <span>

#include "managers/hws/points/hws_kind.h"
#include "points/core/comm_state.h"
#include "points/core/mdl_abst.h"
#include "points/core/physical_info.h"
#include "points/core/point_base_records.h"
#include "points/core/run_state.h"
#include "points/core/textblock/point_records.h"

// An error occurrence: {time, 0, code}.
struct HwsErrOccur_t {
    int32_t time = 0;
    int32_t zero = 0;
    int32_t code = 0;
};

// {error kind, error code} in the network error-code form.
struct HwsErrorInfo_t {
    int32_t kind = 0;
    int32_t code = 0;
    bool operator==(const HwsErrorInfo_t&) const = default;
};

class CPntXrHwsAbst : public CMdlAbst {
public:
    ~CPntXrHwsAbst() override = default;
    CPntXrHwsAbst(const CPntXrHwsAbst&) = delete;
    CPntXrHwsAbst& operator=(const CPntXrHwsAbst&) = delete;

    const HwsKind_t& GetKind() const { return m_Kind; }
    int32_t GetType() const { return m_Kind.type; }
    CPhysicalInfo GetPhysicalInfo();
    PCom_t GetPCom();
    int32_t GetEquipIndex();
    int32_t GetOpState();
    CommState GetCommState();
    bool IsCommNormal();
    int32_t GetErrorCode();
    RunState GetRunState();

    // The registration: the manager's add rule and the group's slot; false
    // (with its line) when the manager refuses.
    bool AfterLoad();

    void StartRun();
    void StartRunTimeout();
    int32_t GetOnOff() { return 2; }
    OpSource_t GetOperationSource() { return OpSource_t{}; }
    virtual bool IsOperable();
    HwsErrorInfo_t GetErrorInfo();
    bool IsPortBlocked();
    // The communication state and its report; then the kind's frames when
    // communication is restored.
    void OnCommState(CommState state);
    void SetCommState(CommState state);
    void SetErrorCode(int32_t code);
    // A frame received for the point, by its byte 6; a frame too short for
    // what it would fill is ignored.
    void OnFrame(std::span<const uint8_t> frame);
    void DetachFromGroup();

    std::span<const uint8_t> GetStatusBlock() const {
        return {m_Status, static_cast<size_t>(m_Kind.status_size)};
    }
    std::span<const uint8_t> GetSecondBlock() const { return m_Second; }

protected:
    explicit CPntXrHwsAbst(const HwsKind_t& kind);
    friend CPntXrHwsAbst* AddHwsPoint(const HwsKind_t& kind, int32_t unit, int32_t group_no,
                                      int32_t index, int32_t mode);

    // The frames sent when communication is restored (none by default).
    virtual void SendRestoreFrames() {}
    // Copies the status block and takes its error code.
    void TakeStatusBlock(std::span<const uint8_t> frame);
    // Sends a built frame to the driver of the group's port.
    void SendFrame(std::span<const uint8_t> frame);

    const HwsKind_t& m_Kind;
    PCom_t m_PCom;
    CommState m_nCommState = CommState::kNeverReported;
    int32_t m_nErrorCode = 0;
    int32_t m_nStatusWord = 0;
    int32_t m_nLossErrorCode = -1;
    int32_t m_nLossStatusWord = 0;
    int32_t m_nErrorStartStatusWord = 0;
    RunState m_nRunState = RunState::kConstructed;
    int32_t m_nLastReportedError = 0;
    HwsErrOccur_t m_Occur[2];
    int32_t m_nEquipIndex = 0;
    int32_t m_nOpState = 0;  // operating state; nothing in this system changes it
    uint8_t m_Status[kHwsStatusRoom] = {};
    uint8_t m_Second[kHwsStatusRoom] = {};
};

// The history maker of a communication change: by the report variant (2:
// the B records, any other the E records) and the new state (1 restored).
using HwsCommReporter = void (*)(int32_t group_no, int32_t group_id, int32_t kind, int32_t index);
HwsCommReporter HwsCommReportFor(int32_t variant, CommState state);

// Makes one point of the kind with its physical address {unit, 4, group
// number, address of the index}, default names and today's date, and
// registers it; null (with its line) when the address is filed already or
// the registration fails (the point is then deleted).
CPntXrHwsAbst* AddHwsPoint(const HwsKind_t& kind, int32_t unit, int32_t group_no, int32_t index,
                           int32_t mode);
