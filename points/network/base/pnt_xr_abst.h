// CPntXrAbst: the base of every point kind on the air-conditioner network
// (the indoor-type units, the outdoor unit, the defrost point and the
// network adaptor points).  It keeps the status blocks that the unit reports
// over the bus and the flags that say whether a block has been received.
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

class CPntXrAbst : public CMiraPoint {
public:
    CPntXrAbst() = default;
    ~CPntXrAbst() override = default;

    int32_t IsPollValid();
    int32_t IsStatus22Valid();
    int32_t IsStatus18Valid();

    // The stored blocks (read them under the point's lock).
    XrPollBlock GetPollBlock() const { return m_PollBlock; }
    XrStatus22 GetStatus22() const { return m_Status22; }

    // True when the bytes are this point's stored polled block and no polled
    // status has been received: the decoders then answer their no-data
    // value instead of reading the bytes.  A null point has no own block.
    static bool IsUnreadOwnBlock(CPntXrAbst* point, XrPollBlock block);

    // 2 (unknown) for the unread own block, else byte 6 bit 0.
    static int32_t GetOnOffFromStatus(CPntXrAbst* point, XrPollBlock block);

protected:
    uint8_t m_Status22[kXrStatus22Size] = {};
    uint8_t m_PollBlock[kXrPollBlockSize] = {};
    int32_t m_nPollValid = 0;
    int32_t m_nStatus22Valid = 0;
    int32_t m_nStatus18Valid = 0;
};
