/*
 * Keeps a port's identity, status word and address states under the port's own lock, and switches
 * its communication on or off. The Local and Remote forms go through EnableOwnDriver, which asks
 * the driver and then stores the new state; the Proxy form posts a message and leaves the stored
 * state to OnLinkRestored. The SetStatusBit overrides lead to UpdateStatusBit, and the SaveData
 * overrides to SaveItem with the form's tag. Locked methods call one another on the same object,
 * so the lock must admit a thread that already holds it.
 */
#include "points/network/port/xr_port.h"

#include <new>

#include "foundation/base/error_report.h"
#include "foundation/files/utl_ffs_stream.h"
#include "foundation/framework/semaphore.h"
#include "points/core/loader/point_config.h"
#include "points/core/mgmt_xml/ba_malfunc.h"
#include "points/core/requests/proxy_messages.h"
#include "points/core/textblock/block_frame.h"
#include "points/core/textblock/block_lines.h"
#include "points/core/textblock/holder_sections.h"
#include "points/network/port/xr_port_driver.h"

namespace {

constexpr int32_t kBufferOverflowBit = 32;

// SetStatusBit of the Local and Proxy forms.
void SetStatusBitAndReport(CXrPort& port, int32_t bit) {
    port.UpdateStatusBit(bit, 1);
    // UpdateStatusBit ignores bit 32, so nothing remembers an earlier overflow and each call with
    // 32 sends another report.
    if (bit == kBufferOverflowBit) {
        SendBaBufferOverflowMalfunc(port.GetMiraNo(), port.GetPortNo());
    }
}

}  // namespace

// Also puts the state back to -1, so numbering the states again through SetIdent discards what
// GetState gave before.
void CXrPortAddrState::Init(int32_t unit, int32_t port_no, uint8_t address) {
    CUtlSemaphore guard(this);
    m_nUnit = unit;
    m_nPortNo = port_no;
    m_byAddress = address;
    m_nState = -1;
}

int32_t CXrPortAddrState::GetUnit() {
    CUtlSemaphore guard(this);
    return m_nUnit;
}

int32_t CXrPortAddrState::GetPortNo() {
    CUtlSemaphore guard(this);
    return m_nPortNo;
}

uint8_t CXrPortAddrState::GetAddress() {
    CUtlSemaphore guard(this);
    return m_byAddress;
}

int32_t CXrPortAddrState::GetState() {
    CUtlSemaphore guard(this);
    return m_nState;
}

// Until SetIdent is called the port is unit 0, port 0 with comm-off 1, so IsCommEnabled gives
// false.
CXrPort::CXrPort() {
    InitSetPointLimitFlag();
}

CXrPort::CXrPort(const XrPortIdent_t& ident) : m_Ident(ident) {
    InitSetPointLimitFlag();
}

CXrPort::~CXrPort() = default;

void CXrPort::InitSetPointLimitFlag() {
    constexpr int32_t kHwsAddress = 10;
    // Port 0's address decides, whatever this port's own number.
    m_nSetPointLimit = PointXrPortAddr(0) == kHwsAddress && PointIsSetPointLimit() ? 1 : 0;
}

XrPortIdent_t CXrPort::GetIdent() {
    CUtlSemaphore guard(this);
    return m_Ident;
}

void CXrPort::SetIdent(const XrPortIdent_t& ident) {
    CUtlSemaphore guard(this);
    m_Ident = ident;
    m_bIdentSet = true;
    // Without states there is nothing to number yet; m_bIdentSet makes GetAddrState do it when it
    // creates them.
    if (m_AddrStates != nullptr) {
        InitAddrStates();
    }
}

void CXrPort::InitAddrStates() {
    for (int32_t address = 0; address < kXrPortAddrCount; ++address) {
        m_AddrStates[address].Init(m_Ident.unit, m_Ident.port_no, static_cast<uint8_t>(address));
    }
}

int32_t CXrPort::GetMiraNo() {
    CUtlSemaphore guard(this);
    return m_Ident.unit;
}

int32_t CXrPort::GetPortNo() {
    CUtlSemaphore guard(this);
    return m_Ident.port_no;
}

int32_t CXrPort::GetBlockState() {
    CUtlSemaphore guard(this);
    return m_nBlockState;
}

int32_t CXrPort::GetOptionFlag() {
    CUtlSemaphore guard(this);
    return m_nOptionFlag;
}

int32_t CXrPort::GetSetPointLimitFlag() {
    CUtlSemaphore guard(this);
    return m_nSetPointLimit;
}

int32_t CXrPort::GetStatusWord() {
    CUtlSemaphore guard(this);
    return m_nStatus;
}

bool CXrPort::IsCommEnabled() {
    CUtlSemaphore guard(this);
    return m_Ident.comm_off != 1;
}

void CXrPort::SetCommEnabled(int32_t on) {
    CUtlSemaphore guard(this);
    // Compares on and off, not the stored number: with comm-off 2 the port counts as on, so a call
    // with on = 1 returns and the 2 stays.
    if ((on != 0) == IsCommEnabled()) {
        return;
    }
    m_Ident.comm_off = on == 0 ? 1 : 0;
    NotifyChange();
}

void CXrPort::NotifyChange() {
    CUtlSemaphore guard(this);
}

void CXrPort::UpdateStatusBit(int32_t bit, int32_t flag) {
    CUtlSemaphore guard(this);
    switch (bit) {
        case 1:
        case 2:
        case 4:
        case 8:
            // Set on both sides, as the port has always kept them.
            m_nStatus |= bit;
            break;
        case 16:
        case 64:
            if (flag == 1) {
                m_nStatus |= bit;
            } else {
                m_nStatus &= ~bit;
            }
            break;
        // Bits outside the cases, 32 among them, are dropped without a sign to the caller.
        default:
            break;
    }
}

void CXrPort::ClearStatusBit(int32_t /*bit*/) {}
void CXrPort::OnLinkLost(int32_t /*unit*/, int32_t /*flag*/) {}
void CXrPort::OnLinkRestored(int32_t /*comm_off*/) {}
void CXrPort::OnRemoteState(int32_t /*state*/) {}

void CXrPort::EnableOwnDriver(int32_t on) {
    CUtlSemaphore guard(this);
    if ((on != 0) == IsCommEnabled()) {
        return;
    }
    // The enable request's result is not looked at: the stored state
    // follows the request whether or not the driver runs.
    EnableXrPortDriver(GetXrPortDriverOrFatal(GetPortNo()), on != 0 ? 1 : 0);
    SetCommEnabled(on);
}

CXrPortAddrState* CXrPort::GetAddrState(int32_t address) {
    // Needs no lock, as it reads no member.
    if (address < 0 || address >= kXrPortAddrCount) {
        return nullptr;
    }
    CUtlSemaphore guard(this);
    // Tested under the lock, so two threads asking first at the same time cannot both create the
    // array. It is never replaced afterwards, so the pointers given out stay valid as long as the
    // port lives.
    if (m_AddrStates == nullptr) {
        m_AddrStates.reset(new (std::nothrow) CXrPortAddrState[kXrPortAddrCount]);
        if (m_AddrStates == nullptr) {
            fatalError();
        }
        if (m_bIdentSet) {
            InitAddrStates();
        }
    }
    return &m_AddrStates[address];
}

int32_t CXrPort::SaveItem(CUtlFFSStream& stream, const char* tag) {
    CUtlSemaphore guard(this);
    // The chain stops at the first failed write, and lines already written are not taken back.
    // With the tag "Port-P" the item closes with the line ":Port-P".
    return WriteLine(stream, kBlockHeadLine) != 0 && stream.Printf("%s\n", tag) >= 0 &&
                   WriteInt(stream, 0) != 0 && SavePortBlock(m_Ident, stream) != 0 &&
                   stream.Printf(":%s\n", tag) >= 0
               ? 1
               : 0;
}

void CXrPortLocal::OnChange() {
    // The qualified name is needed: a plain NotifyChange would find CXrPort's own, which only
    // takes the lock.
    CMdlAbst::NotifyChange();
}

void CXrPortLocal::EnableComm(int32_t on) {
    EnableOwnDriver(on);
}

void CXrPortLocal::SetStatusBit(int32_t bit) {
    CUtlSemaphore guard(this);
    SetStatusBitAndReport(*this, bit);
}

void CXrPortLocal::ClearStatusBit(int32_t bit) {
    UpdateStatusBit(bit, 0);
}

int32_t CXrPortLocal::SaveData(CUtlFFSStream& stream) {
    return SaveItem(stream, "Port");
}

void CXrPortProxy::EnableComm(int32_t on) {
    CUtlSemaphore guard(this);
    const XrPortIdent_t ident = GetIdent();
    PostProxyPortComm(ident.unit, ident.port_no, on);
}

void CXrPortProxy::OnLinkLost(int32_t unit, int32_t flag) {
    CUtlSemaphore guard(this);
    // The test for link flag 1 makes a repeated loss notify once, and a new port, whose flag
    // starts at 0, not at all.
    if (unit == GetMiraNo() && flag == 0 && m_nLinkFlag == 1) {
        m_nLinkFlag = 0;
        CMdlAbst::NotifyChange();
    }
}

void CXrPortProxy::OnLinkRestored(int32_t comm_off) {
    CUtlSemaphore guard(this);
    if (m_nLinkFlag == 0) {
        m_nLinkFlag = 1;
        CMdlAbst::NotifyChange();
    }
    // Done even when the link was already up. The flag is turned round twice: comm_off 1 becomes
    // on = 0, which SetCommEnabled stores as 1 again.
    SetCommEnabled(comm_off == 1 ? 0 : 1);
}

void CXrPortProxy::OnRemoteState(int32_t state) {
    CUtlSemaphore guard(this);
    // The states are numbers, not bits: 3 stands for bit 32 and would otherwise read as bits 1 and
    // 2 together.
    switch (state) {
        case 1:
            SetStatusBit(1);
            break;
        case 2:
            SetStatusBit(2);
            break;
        case 3:
            // Takes the inherited Local path, so the report carries this port's unit and port
            // number.
            SetStatusBit(kBufferOverflowBit);
            break;
        default:
            break;
    }
}

int32_t CXrPortProxy::SaveData(CUtlFFSStream& stream) {
    return SaveItem(stream, "Port-P");
}

int32_t CXrPortProxy::GetLinkFlag() {
    CUtlSemaphore guard(this);
    return m_nLinkFlag;
}

void CXrPortProxy::SetLinkFlag(int32_t flag) {
    CUtlSemaphore guard(this);
    m_nLinkFlag = flag;
}

void CXrPortRemote::OnChange() {
    CXrPort::NotifyChange();
}

void CXrPortRemote::EnableComm(int32_t on) {
    EnableOwnDriver(on);
}

void CXrPortRemote::SetStatusBit(int32_t bit) {
    UpdateStatusBit(bit, 1);
}

void CXrPortRemote::ClearStatusBit(int32_t /*bit*/) {}

int32_t CXrPortRemote::SaveData(CUtlFFSStream& stream) {
    return SaveItem(stream, "Port-R");
}

CMdlAbst* MakeDefaultXrPort(int32_t unit, int32_t port_no, int32_t spare, int32_t comm_off) {
    auto* port = new (std::nothrow) CXrPortLocal();
    // Null goes back to the caller when memory runs out. SetIdent also marks the identity as set,
    // so address states created later get this unit and port number.
    if (port != nullptr) {
        port->SetIdent(XrPortIdent_t{unit, port_no, spare, comm_off});
    }
    return port;
}
