/*
 * Registers hot-water points, follows their communication and error state and posts the changes to
 * the history. AddHwsPoint makes a point and files it through AfterLoad; StartRun then sets it
 * waiting, until OnCommState or StartRunTimeout lets it run. Received frames pass through OnFrame
 * into the stored blocks, from which the error code is derived. Methods call one another while
 * holding the hot-water lock, so the lock must admit re-entry by its holder.
 */
#include "managers/hws/points/pnt_xr_hws_abst.h"

#include <algorithm>
#include <string>

#include "foundation/framework/semaphore.h"
#include "foundation/time/utl_time.h"
#include "history/history_manager.h"
#include "managers/hws/hws_config.h"
#include "managers/hws/hws_pnt_manager.h"
#include "managers/hws/mdl_hws_group.h"
#include "platform/stdout.h"
#include "points/core/gui_lib/addr_text.h"
#include "points/network/port/xr_port.h"
#include "points/network/port/xr_port_driver.h"
#include "points/network/port/xr_port_find.h"

namespace {

constexpr int32_t kNetworkPortType = 4;
constexpr int32_t kErrorKindNetwork = 3;
constexpr int32_t kCommLostCode = 0x9E00;
constexpr int32_t kReportVariantB = 2;

void SayKind(const HwsKind_t& kind, const char* what) {
    platform::WriteStdout((std::string(kind.class_name) + what + "\n").c_str());
}

class CHwsLockGuard : public CUtlSemaphore {
public:
    CHwsLockGuard() : CUtlSemaphore(CHwsPntManager::GetLock()) {}
};

}  // namespace

// Any state but kNormal selects an error maker. SetCommState passes the record's com_value as the
// variant, which AddHwsPoint took from its mode.
HwsCommReporter HwsCommReportFor(int32_t variant, CommState state) {
    if (variant == kReportVariantB) {
        return state == CommState::kNormal ? PostHistoryCommRestoreB905 : PostHistoryCommErrorB904;
    }
    return state == CommState::kNormal ? PostHistoryCommRestoreE912 : PostHistoryCommErrorE911;
}

CPntXrHwsAbst::CPntXrHwsAbst(const HwsKind_t& kind) : m_Kind(kind) {}

CPhysicalInfo CPntXrHwsAbst::GetPhysicalInfo() {
    CHwsLockGuard guard;
    return CPhysicalInfo(m_PCom.mira_no, m_PCom.port_type, m_PCom.port_no, m_PCom.concent_addr);
}

// Returns a copy, so the caller can read it after the lock is released.
PCom_t CPntXrHwsAbst::GetPCom() {
    CHwsLockGuard guard;
    return m_PCom;
}

int32_t CPntXrHwsAbst::GetEquipIndex() {
    CHwsLockGuard guard;
    return m_nEquipIndex;
}

int32_t CPntXrHwsAbst::GetOpState() {
    CHwsLockGuard guard;
    return m_nOpState;
}

CommState CPntXrHwsAbst::GetCommState() {
    CHwsLockGuard guard;
    return m_nCommState;
}

bool CPntXrHwsAbst::IsCommNormal() {
    CHwsLockGuard guard;
    return m_nCommState == CommState::kNormal;
}

int32_t CPntXrHwsAbst::GetErrorCode() {
    CHwsLockGuard guard;
    return m_nErrorCode;
}

RunState CPntXrHwsAbst::GetRunState() {
    CHwsLockGuard guard;
    return m_nRunState;
}

CPntXrHwsAbst* AddHwsPoint(const HwsKind_t& kind, int32_t unit, int32_t group_no, int32_t index,
                           int32_t mode) {
    // Held from the address test to the filing, so that no other holder of the lock can file the
    // same address in between.
    CHwsLockGuard guard;
    const uint8_t address = kind.AddressOf(index);
    const CPhysicalInfo physical(unit, kNetworkPortType, group_no, address);
    if (CHwsPntManager::getObj()->FindPointByPhysical(physical) != nullptr) {
        SayKind(kind, "::AddPoint Addr Duplicate");
        return nullptr;
    }
    CPntXrHwsAbst* point = kind.make();
    if (point == nullptr) {
        return nullptr;
    }
    // The record and the index are filled before AfterLoad, because that call hands the point to
    // the manager.
    PCom_t& record = point->m_PCom;
    record.mgmtpt_id = -1;
    record.mira_no = static_cast<int8_t>(unit);
    record.port_type = static_cast<int8_t>(kNetworkPortType);
    record.port_no = group_no;
    record.concent_addr = address;
    record.com_value = static_cast<int8_t>(mode);
    CBasicStr<char16_t> name;
    CPntGUILib::MakeXrAddrText(address, group_no, name);
    if (const char16_t* text = name.GetString()) {
        // Longer names are cut to 32 units and the short name to its first 8; without a text both
        // keep their defaults.
        const int32_t units = std::min<int32_t>(name.GetLength(), 32);
        std::copy_n(text, units, record.mgmtpt_name);
        std::copy_n(text, std::min<int32_t>(units, 8), record.short_name);
    }
    const CUtlTime now = CUtlTime::Now();
    // Packs the date as eight decimal digits, year first, so a later day is a larger number.
    record.start_date = now.GetYear() * 10000 + now.GetMonth() * 100 + now.GetDay();
    point->m_nEquipIndex = index;
    // A refused point still belongs to this function and is deleted here, which relies on the
    // manager keeping no pointer to it.
    if (!point->AfterLoad()) {
        SayKind(kind, "::AddPoint Error Add to Manager");
        delete point;
        return nullptr;
    }
    return point;
}

bool CPntXrHwsAbst::AfterLoad() {
    CHwsLockGuard guard;
    if (!CHwsPntManager::getObj()->AddXrHwsPoint(this, m_Kind)) {
        SayKind(m_Kind, "::AfterLoad Could not Add to Manager");
        return false;
    }
    return true;
}

// Not CMiraPoint's start rule: a hot-water point is no CMiraPoint and always awaits its data.
void CPntXrHwsAbst::StartRun() {
    CHwsLockGuard guard;
    m_nRunState = RunState::kAwaitingData;
}

void CPntXrHwsAbst::StartRunTimeout() {
    CHwsLockGuard guard;
    // A point that has already left the waiting state is not touched by a late timeout.
    if (m_nRunState == RunState::kAwaitingData) {
        // Set before SetCommState, which looks at the run state when it decides whether to report
        // the loss.
        m_nRunState = RunState::kRunning;
        SetCommState(CommState::kLost);
    }
    // The error post goes to the hot-water error task, which this system
    // does not have.
}

bool CPntXrHwsAbst::IsOperable() {
    CHwsLockGuard guard;
    return IsCommNormal() && HwsHasHwsPort();
}

HwsErrorInfo_t CPntXrHwsAbst::GetErrorInfo() {
    CHwsLockGuard guard;
    const uint8_t* status = m_Status + m_Kind.status_offset;
    // A reported error counts only while communication is normal and one of the low three status
    // bits is set. The code is high byte first: 0x12 and 0x34 give 0x1234. A lost point gets the
    // fixed code instead, and one never reported gets zeros.
    if (IsCommNormal() && (status[0] & 0x07) != 0) {
        return {kErrorKindNetwork, status[1] * 256 + status[2]};
    }
    if (m_nCommState == CommState::kLost) {
        return {kErrorKindNetwork, kCommLostCode};
    }
    return {};
}

bool CPntXrHwsAbst::IsPortBlocked() {
    CXrPort* port = FindXrPort(m_PCom.mira_no, m_PCom.port_no);
    // A port that is not found counts as not blocked.
    return port != nullptr && port->GetBlockState() == 1;
}

void CPntXrHwsAbst::OnCommState(CommState state) {
    CHwsLockGuard guard;
    // The state is stored first because SendRestoreFrames in the derived kinds asks IsOperable,
    // which needs normal communication.
    SetCommState(state);
    if (state == CommState::kNormal) {
        if (m_nRunState == RunState::kAwaitingData) {
            m_nRunState = RunState::kRunning;
        }
        SendRestoreFrames();
    }
    // States 1 and 0 post the error information to the hot-water error task,
    // which this system does not have.
}

void CPntXrHwsAbst::SetCommState(CommState state) {
    CHwsLockGuard guard;
    // Repeating the same state makes no second history entry.
    if (state == m_nCommState) {
        return;
    }
    m_nCommState = state;
    // A lost communication would be reported as a malfunction when bit 0 of
    // the BA malfunction setting were set; it is 0 for every hot-water point.
    const bool data_ctrl_on = m_PCom.data_ctrl_off != 1;
    // A restoration is reported in any run state, a loss only while the run state is on. So a
    // point still waiting for data reports its first contact here before OnCommState sets it
    // running.
    if (data_ctrl_on && (IsRunOn(m_nRunState) || state == CommState::kNormal) &&
        CHwsPntManager::getObj()->GetMyZorNo() == 0) {
        if (CMdlHwsGroup* group = CHwsPntManager::GetHwsGrpByNo(m_PCom.port_no)) {
            const int32_t group_id = group->GetData().group_id;
            HwsCommReportFor(m_PCom.com_value, state)(m_PCom.port_no, group_id, m_Kind.equip_kind,
                                                      m_nEquipIndex);
        }
    }
    // Keeps the error code and status word as they stood when communication was lost.
    if (state == CommState::kLost && data_ctrl_on) {
        m_nLossErrorCode = m_nErrorCode;
        m_nLossStatusWord = m_nStatusWord;
    }
}

void CPntXrHwsAbst::SetErrorCode(int32_t code) {
    CHwsLockGuard guard;
    // An unchanged code adds neither an occurrence nor a history entry, so status frames may
    // repeat it freely.
    if (code == m_nErrorCode) {
        return;
    }
    m_nErrorCode = code;
    const bool data_ctrl_on = m_PCom.data_ctrl_off != 1;
    if (code != 0) {
        const HwsErrOccur_t occur{CUtlTime::Now().GetSeconds(), 0, code};
        // Entry 0 holds the latest error in any case, entry 1 the latest one that came with data
        // control on. Code 0 leaves both as they are.
        m_Occur[0] = occur;
        if (data_ctrl_on) {
            m_Occur[1] = occur;
        }
    }
    // Code and occurrence are already stored at this point; only the reporting below depends on
    // data control and normal communication.
    if (!data_ctrl_on || !IsCommNormal()) {
        return;
    }
    m_nLastReportedError = code;
    if (CHwsPntManager::getObj()->GetMyZorNo() == 0) {
        if (CMdlHwsGroup* group = CHwsPntManager::GetHwsGrpByNo(m_PCom.port_no)) {
            const int32_t group_id = group->GetData().group_id;
            if (code == 0) {
                PostHistoryEquipRestoreB903(m_PCom.port_no, group_id, m_Kind.equip_kind,
                                            m_nEquipIndex);
            } else {
                PostHistoryEquipErrorB902(m_PCom.port_no, group_id, m_Kind.equip_kind,
                                          m_nEquipIndex, code);
            }
        }
    }
    if (code != 0) {
        m_nErrorStartStatusWord = m_nStatusWord;
    }
}

// Copies from the start of the frame, header included, so status_offset counts from byte 0: a
// tank's status is byte 16 and its code bytes 17 and 18. Longer frames are cut to status_size,
// which must not exceed kHwsStatusRoom. The caller holds the lock.
void CPntXrHwsAbst::TakeStatusBlock(std::span<const uint8_t> frame) {
    const size_t size = static_cast<size_t>(m_Kind.status_size);
    if (frame.size() < size) {
        return;
    }
    std::copy_n(frame.begin(), size, m_Status);
    // The copy must come first, as GetErrorInfo reads m_Status. Without normal communication the
    // block is stored but the error code stays, so the communication-loss code never enters
    // m_nErrorCode from here.
    if (IsCommNormal()) {
        SetErrorCode(GetErrorInfo().code);
    }
}

void CPntXrHwsAbst::OnFrame(std::span<const uint8_t> frame) {
    CHwsLockGuard guard;
    constexpr size_t kCommandByte = 6;
    if (frame.size() <= kCommandByte) {
        return;
    }
    const int32_t command = frame[kCommandByte];
    // The command is widened to int32_t, so a row's -1 matches no byte value.
    if (command == m_Kind.status_command) {
        TakeStatusBlock(frame);
    } else if (command == m_Kind.second_command && frame.size() >= sizeof m_Second) {
        std::copy_n(frame.begin(), sizeof m_Second, m_Second);
    }
}

void CPntXrHwsAbst::DetachFromGroup() {
    CHwsLockGuard guard;
    // The kind's row names the slot to release; with no group under the port number nothing is
    // done.
    if (CMdlHwsGroup* group = CHwsPntManager::GetHwsGrpByNo(m_PCom.port_no)) {
        (group->*m_Kind.detach)(m_nEquipIndex);
    }
}

void CPntXrHwsAbst::SendFrame(std::span<const uint8_t> frame) {
    SendXrFrame(GetXrPortDriverOrFatal(m_PCom.port_no), frame);
}
