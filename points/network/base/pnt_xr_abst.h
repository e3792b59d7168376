// CPntXrAbst: the base of every point kind on the air-conditioner network
// (the indoor-type units, the outdoor unit, the defrost point and the
// network adaptor points).  It adds to the point base the status blocks that
// the unit reports over the bus with the flags that say whether a block has
// been received, the port checks made before a point is operated, and the
// operations through which the port driver side hands status to the point.
//
// The point's bus address is in its common record: mira-no (the unit),
// port-no (0..7) and concent-addr (its low byte is a frame's destination).
#pragma once

#include <cstdint>
#include <span>

#include "points/core/mira_point.h"

inline constexpr int32_t kXrStatus22Size = 22;
inline constexpr int32_t kXrPollBlockSize = 30;

// A 22-byte status report and a 30-byte polled status, as the codecs read
// them: the point's stored block or any other copy of the same size.
using XrStatus22 = std::span<const uint8_t, kXrStatus22Size>;
using XrPollBlock = std::span<const uint8_t, kXrPollBlockSize>;
// The other reports of the driver side, each of its fixed size.
template <size_t Size>
using XrReport = std::span<const uint8_t, Size>;

class CPntXrAbst : public CMiraPoint {
public:
    CPntXrAbst() = default;
    ~CPntXrAbst() override = default;

    // ---- Virtual operations added to the point's table, in slot order ----

    // The communication state of the unit; every kind supplies its own.
    virtual void OnCommState(CommState state) = 0;
    // Stores a 22-byte status report (under the point's lock).
    virtual void SetStatus22(XrStatus22 block);
    // Stores a 30-byte polled status (under the point's lock).
    virtual void SetPollStatus(XrPollBlock block);
    // The reports below are the business of the kinds that receive them;
    // the base does nothing with them.
    virtual void SetStatus18(XrReport<18> block);         // indoor unit, ventilator, air-handling
    virtual void OnPulseData(XrReport<18> data);          // network pulse point
    virtual void OnAnalogInData(XrReport<22> data);       // network analog input
    virtual void OnAnalogOutData(XrReport<15> data);      // network analog output
    virtual void OnSettingReply(XrReport<9> reply);       // desiccant ventilator
    virtual void SetAirhanStatus18(XrReport<18> block);   // air-handling unit
    virtual void SetAirhanStatus21(XrReport<21> block);   // air-handling unit
    virtual void SetChillerStatus20(XrReport<20> block);  // chiller
    virtual void SetChillerStatus24(XrReport<24> block);  // chiller
    virtual void OnUnitDataFrame(XrReport<18> frame);     // desiccant ventilator, defrost point
    // A capability reply (indoor unit); the kind checks its length.
    virtual void OnCapsReply(std::span<const uint8_t> record);

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The base check, then the point's port: false while the port is
    // blocked; a port that is not in the list counts as not blocked.
    bool IsOperable(const OpSource_t* source) override;
    // 1 when the point's port is found and blocked, else 0.
    int32_t IsPortBlocked() override;

    // ---- Other operations ----

    int32_t IsPollValid();
    int32_t IsStatus22Valid();
    int32_t IsStatus18Valid();

    // The stored blocks (read them under the point's lock).
    XrPollBlock GetPollBlock() const { return m_PollBlock; }
    XrStatus22 GetStatus22() const { return m_Status22; }

    // The step a set point is rounded to: the unit's step from its 22-byte
    // report once one has been received, else 1.0.
    float GetSetPointStep();

    // True when the bytes are this point's stored polled block and no polled
    // status has been received: the decoders then answer their no-data
    // value instead of reading the bytes.  A null point has no own block.
    static bool IsUnreadOwnBlock(CPntXrAbst* point, XrPollBlock block);

    // 2 (unknown) for the unread own block, else byte 6 bit 0 (one of the
    // decoders of codec/xr_poll_codec.h, defined with them).
    static int32_t GetOnOffFromStatus(CPntXrAbst* point, XrPollBlock block);

protected:
    // Whether the point's port is in the list and blocked.
    bool IsOwnPortBlocked();

    uint8_t m_Status22[kXrStatus22Size] = {};
    uint8_t m_PollBlock[kXrPollBlockSize] = {};
    // Set by the driver side when the matching block has been received;
    // nothing in this system sets them.
    int32_t m_nPollValid = 0;
    int32_t m_nStatus22Valid = 0;
    int32_t m_nStatus18Valid = 0;
};

// The network point with that identifier (type codes 2, 6, 7, 8, 9, 15, 17
// and 19), null when there is none.
CPntXrAbst* FindXrPointById(int32_t id);
