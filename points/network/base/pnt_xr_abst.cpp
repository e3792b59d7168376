/*
 * Keeps the latest bus reports of a network point and decides whether the point may be operated.
 * The two block setters copy bytes and leave the validity flags alone, so GetSetPointStep keeps
 * answering its default until the matching flag is 1. IsOperable and IsPortBlocked both go through
 * IsOwnPortBlocked, which looks the port up again on each call. These methods nest while holding
 * the point's lock, so the same thread must be able to take that lock twice.
 */
#include "points/network/base/pnt_xr_abst.h"

#include <algorithm>

#include "foundation/framework/semaphore.h"
#include "points/core/pnt_manager.h"
#include "points/network/codec/xr_value_codec.h"
#include "points/network/port/xr_port.h"
#include "points/network/port/xr_port_find.h"

void CPntXrAbst::SetStatus22(XrStatus22 block) {
    CUtlSemaphore guard(this);
    std::copy(block.begin(), block.end(), m_Status22);
}

void CPntXrAbst::SetPollStatus(XrPollBlock block) {
    CUtlSemaphore guard(this);
    std::copy(block.begin(), block.end(), m_PollBlock);
}

void CPntXrAbst::SetStatus18(XrReport<18> /*block*/) {}
void CPntXrAbst::OnPulseData(XrReport<18> /*data*/) {}
void CPntXrAbst::OnAnalogInData(XrReport<22> /*data*/) {}
void CPntXrAbst::OnAnalogOutData(XrReport<15> /*data*/) {}
void CPntXrAbst::OnSettingReply(XrReport<9> /*reply*/) {}
void CPntXrAbst::SetAirhanStatus18(XrReport<18> /*block*/) {}
void CPntXrAbst::SetAirhanStatus21(XrReport<21> /*block*/) {}
void CPntXrAbst::SetChillerStatus20(XrReport<20> /*block*/) {}
void CPntXrAbst::SetChillerStatus24(XrReport<24> /*block*/) {}
void CPntXrAbst::OnUnitDataFrame(XrReport<18> /*frame*/) {}
void CPntXrAbst::OnCapsReply(std::span<const uint8_t> /*record*/) {}

// Only block state 1 blocks. A port in state 0 or 2 gives false, as does a missing port.
bool CPntXrAbst::IsOwnPortBlocked() {
    CUtlSemaphore guard(this);
    // Lock order: the point's, then the port's.
    CXrPort* port = FindXrPort(m_PCom.mira_no, m_PCom.port_no);
    return port != nullptr && port->GetBlockState() == 1;
}

bool CPntXrAbst::IsOperable(const OpSource_t* source) {
    CUtlSemaphore guard(this);
    // The port is looked up only when the base check passes.
    return CMiraPoint::IsOperable(source) && !IsOwnPortBlocked();
}

int32_t CPntXrAbst::IsPortBlocked() {
    return IsOwnPortBlocked() ? 1 : 0;
}

int32_t CPntXrAbst::IsPollValid() {
    CUtlSemaphore guard(this);
    return m_nPollValid;
}

int32_t CPntXrAbst::IsStatus22Valid() {
    CUtlSemaphore guard(this);
    return m_nStatus22Valid;
}

int32_t CPntXrAbst::IsStatus18Valid() {
    CUtlSemaphore guard(this);
    return m_nStatus18Valid;
}

float CPntXrAbst::GetSetPointStep() {
    CUtlSemaphore guard(this);
    // The flag must be exactly 1; a value of 2 still gives 1.0.
    return m_nStatus22Valid == 1 ? GetXrSetPointStep(m_Status22) : 1.0f;
}

bool CPntXrAbst::IsUnreadOwnBlock(CPntXrAbst* point, XrPollBlock block) {
    // This compares addresses, not contents: a copy of the same bytes elsewhere is never the own
    // block, so it is decoded whatever the flag says.
    if (point == nullptr || block.data() != point->m_PollBlock) {
        return false;
    }
    return point->IsPollValid() == 0;
}

CPntXrAbst* FindXrPointById(int32_t id) {
    CMiraPoint* point = CPntManager::getObj()->FindPointById(id);
    if (point == nullptr || !IsXrPointType(point->GetType())) {
        return nullptr;
    }
    // The type code alone does not prove the class, so a point with a network type that is not a
    // CPntXrAbst comes out as null.
    return dynamic_cast<CPntXrAbst*>(point);
}
