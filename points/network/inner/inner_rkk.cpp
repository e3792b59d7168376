// The RKK record of an indoor-type unit: the unit's permissions for on/off,
// mode and set point, kept by the main unit in CXrInnerRkkDB.
#include <cstring>

#include "foundation/framework/semaphore.h"
#include "points/core/loader/point_config.h"
#include "points/core/unit_stores/xr_inner_rkk_db.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/port/xr_port.h"
#include "points/network/port/xr_port_find.h"
#include "points/network/unit_common/unit_options.h"

namespace {

// IsRkkPort answers 1 for a port whose PointXrPortAddr result equals this value, without asking
// for the port's option flag.
constexpr int32_t kRkkOwnAddress = 4;

}  // namespace

CXrPort* CPntXrInner::FindOwnPort() {
    CUtlSemaphore guard(this);
    return FindXrPort(m_PCom.mira_no, m_PCom.port_no);
}

bool CPntXrInner::UsesRkkStore() {
    if (!IsMainUnit()) {
        return false;
    }
    // Model type 21 keeps using the store even when XrIsType2Model2x() holds; the other models of
    // that group are left out of it.
    return !(XrIsType2Model2x() && XrModelType() != 21);
}

void CPntXrInner::GetRkk(uint8_t (&rkk)[3]) {
    CUtlSemaphore guard(this);
    std::memcpy(rkk, m_Rkk, sizeof m_Rkk);
}

void CPntXrInner::SetRkk(const uint8_t (&rkk)[3]) {
    CUtlSemaphore guard(this);
    // Unchanged bytes end here, so repeating the same permissions writes nothing to the store.
    if (std::memcmp(rkk, m_Rkk, sizeof m_Rkk) == 0) {
        return;
    }
    std::memcpy(m_Rkk, rkk, sizeof m_Rkk);
    if (UsesRkkStore()) {
        XrRkkInfo_t info;
        // This copies as many bytes as item holds from a 3-byte array, and LoadRkk copies 3 bytes
        // back, so item has to stay exactly 3 bytes long.
        std::memcpy(info.item, rkk, sizeof info.item);
        CXrInnerRkkDB::getObj()->SetRKKInfo(static_cast<uint32_t>(m_PCom.mira_no),
                                            static_cast<uint32_t>(m_PCom.port_no),
                                            static_cast<uint32_t>(m_PCom.concent_addr), info);
    }
}

void CPntXrInner::LoadRkk() {
    CUtlSemaphore guard(this);
    if (!UsesRkkStore()) {
        // A unit outside the store falls back to the defaults here, so whatever SetRkk put in
        // m_Rkk earlier is replaced.
        std::memcpy(m_Rkk, kRkkDefault, sizeof m_Rkk);
        return;
    }
    const XrRkkInfo_t info = CXrInnerRkkDB::getObj()->GetRKKInfo(
        static_cast<uint32_t>(m_PCom.mira_no), static_cast<uint32_t>(m_PCom.port_no),
        static_cast<uint32_t>(m_PCom.concent_addr));
    std::memcpy(m_Rkk, info.item, sizeof m_Rkk);
}

void CPntXrInner::GetEffectiveRkk(uint8_t (&rkk)[3]) {
    CUtlSemaphore guard(this);
    if (IsDataCtrlOff()) {
        std::memcpy(rkk, kRkkDefault, sizeof rkk);
    } else {
        std::memcpy(rkk, m_Rkk, sizeof rkk);
    }
    // This runs after the choice above, so an active emergency stop sets the first permission to 1
    // even while data control is off.
    if (IsEmgStopOn()) {
        rkk[0] = 1;
    }
}

int32_t CPntXrInner::IsRkkPort() {
    CUtlSemaphore guard(this);
    CXrPort* port = FindOwnPort();
    if (port == nullptr) {
        return 0;
    }
    if (PointXrPortAddr(m_PCom.port_no) == kRkkOwnAddress) {
        return 1;
    }
    return port->GetOptionFlag();
}

int32_t CPntXrInner::GetRkkMask() {
    CUtlSemaphore guard(this);
    // IsRkkPort can pass on any value of the port's option flag, and anything other than exactly 1
    // gives mask 0. It takes the same semaphore again, as does FindOwnPort, so the holder must be
    // able to re-enter it.
    return IsRkkPort() == 1 ? m_Config.rkk_mask : 0;
}

bool CPntXrInner::IsEmgStopOn() {
    return IsEmgStopActive();
}
