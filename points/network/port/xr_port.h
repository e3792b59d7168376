// The network ports 0..7 through which the controller reaches its
// air-conditioning units.  Each port of the point manager's port list is a
// CXrPort in one of three forms: Local (a port this unit drives), Proxy (the
// main unit's image of a port that a sub unit drives) and Remote (a sub
// unit's own port).  The port keeps its identity, a state object per bus
// address and the flags that the network points read.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/containers/ptr_array.h"
#include "points/core/mdl_abst.h"
#include "points/core/textblock/holder_records.h"

class CUtlFFSStream;
class CControllerState;

inline constexpr int32_t kXrPortAddrCount = 128;

// What the port keeps for one bus address; the driver side fills it.
class CXrPortAddrState : public CMdlAbst {
public:
    CXrPortAddrState() = default;
    ~CXrPortAddrState() override = default;
    CXrPortAddrState(const CXrPortAddrState&) = delete;
    CXrPortAddrState& operator=(const CXrPortAddrState&) = delete;

    void Init(int32_t unit, int32_t port_no, uint8_t address);
    int32_t GetUnit();
    int32_t GetPortNo();
    uint8_t GetAddress();
    int32_t GetState();

private:
    int32_t m_nUnit = -1;
    int32_t m_nPortNo = -1;
    uint8_t m_byAddress = 255;
    int32_t m_nState = -1;
    [[maybe_unused]] uint8_t m_Status[22] = {};
    [[maybe_unused]] uint8_t m_Polled[30] = {};
    [[maybe_unused]] int32_t m_nExtra = 0;
};

class CXrPort : public CMdlAbst {
public:
    CXrPort();
    explicit CXrPort(const XrPortIdent_t& ident);
    ~CXrPort() override;
    CXrPort(const CXrPort&) = delete;
    CXrPort& operator=(const CXrPort&) = delete;

    // ---- Virtual operations, in the order of the port's table ----

    // The change hook.
    virtual void OnChange() = 0;
    // Switches the port's communication on (non-zero) or off.
    virtual void EnableComm(int32_t on) = 0;
    // Sets a status bit (UpdateStatusBit with flag 1); bit 32 is the
    // buffer-overflow report of the forms that send it.
    virtual void SetStatusBit(int32_t bit) = 0;
    virtual void ClearStatusBit(int32_t bit);
    // Writes the port's whole item of "BlockPort": ":S", its tag, version 0,
    // the "Port" section and the end line; 1 when all was written.
    virtual int32_t SaveData(CUtlFFSStream& stream) = 0;
    // The link to the sub unit that drives the port (Proxy form only).
    virtual void OnLinkLost(int32_t unit, int32_t flag);
    virtual void OnLinkRestored(int32_t comm_off);
    virtual void OnRemoteState(int32_t state);

    // ---- Non-virtual operations ----

    // The status word by bit: 1, 2, 4 and 8 are set whatever the flag; 16
    // and 64 are set for flag 1 and cleared for any other; any other bit
    // leaves the word as it is.
    void UpdateStatusBit(int32_t bit, int32_t flag);

    XrPortIdent_t GetIdent();
    // Copies the identity, then gives the address states the port's unit
    // and port number and their own address.
    void SetIdent(const XrPortIdent_t& ident);
    int32_t GetMiraNo();
    int32_t GetPortNo();
    int32_t GetBlockState();
    int32_t GetOptionFlag();
    int32_t GetSetPointLimitFlag();
    int32_t GetStatusWord();
    // True when the comm-off flag is not 1.
    bool IsCommEnabled();
    // Sets the comm-off flag (1 for on = 0, else 0) when the state changes.
    void SetCommEnabled(int32_t on);
    // The change hook of the port (takes the lock).
    void NotifyChange();

    // The address state of a bus address 0..127, null for any other.
    CXrPortAddrState* GetAddrState(int32_t address);

protected:
    // The item's lines after ":S" under the tag.
    int32_t SaveItem(CUtlFFSStream& stream, const char* tag);
    // EnableComm of the forms that drive the port themselves: when on
    // differs from the state, the enable request to the port's driver
    // (fatalError when the port has none; a driver that does not run takes
    // nothing), then the stored state follows the request.
    void EnableOwnDriver(int32_t on);

private:
    // 1 when port 0's own address is 10 and the set-point limit is set.
    void InitSetPointLimitFlag();
    void InitAddrStates();

    // Made at the first GetAddrState (nothing else reads them); states made
    // after SetIdent are numbered as SetIdent numbers the states it finds.
    std::unique_ptr<CXrPortAddrState[]> m_AddrStates;
    bool m_bIdentSet = false;
    CUtlPtrArray<CControllerState> m_ControllerStates{0, 32};
    int32_t m_nOptionFlag = 0;
    int32_t m_nSetPointLimit = 0;

protected:
    // 1: the port is blocked and no point on it may be operated.  Nothing in
    // this system sets it; the driver side would.
    int32_t m_nBlockState = 0;

private:
    int32_t m_nStatus = 0;
    XrPortIdent_t m_Ident{0, 0, 0, 1};
};

class CXrPortLocal : public CXrPort {
public:
    using CXrPort::CXrPort;
    void OnChange() override;
    void EnableComm(int32_t on) override;
    // Bit 32 sends the buffer-overflow report and is never stored.
    void SetStatusBit(int32_t bit) override;
    void ClearStatusBit(int32_t bit) override;
    int32_t SaveData(CUtlFFSStream& stream) override;
};

class CXrPortProxy : public CXrPortLocal {
public:
    using CXrPortLocal::CXrPortLocal;
    // Sends message 12004 to the sub unit (fatalError without the proxy
    // request task) and stores nothing: the state follows the sub unit's
    // report (OnLinkRestored).
    void EnableComm(int32_t on) override;
    int32_t SaveData(CUtlFFSStream& stream) override;
    // The link to the port's own unit is lost (flag 0): link flag 0.
    void OnLinkLost(int32_t unit, int32_t flag) override;
    // Link flag 1, and the comm-off flag that the sub unit reports.
    void OnLinkRestored(int32_t comm_off) override;
    // The sub unit's port state: 1 and 2 set those status bits, 3 is the
    // buffer-overflow report; any other state nothing.
    void OnRemoteState(int32_t state) override;
    int32_t GetLinkFlag();
    void SetLinkFlag(int32_t flag);

private:
    int32_t m_nLinkFlag = 0;
};

class CXrPortRemote : public CXrPort {
public:
    using CXrPort::CXrPort;
    void OnChange() override;
    void EnableComm(int32_t on) override;
    // Stores the bit only (no report).
    void SetStatusBit(int32_t bit) override;
    // A sub unit's own port clears nothing.
    void ClearStatusBit(int32_t bit) override;
    int32_t SaveData(CUtlFFSStream& stream) override;
};

// The maker of the default model's ports: a Local port with that identity.
CMdlAbst* MakeDefaultXrPort(int32_t unit, int32_t port_no, int32_t spare, int32_t comm_off);
