// CXrInnerRkkDB: the RKK records (the remote-controller permissions of the
// indoor-type units) of every network address of every port of every
// controller unit, kept in the battery-backed RAM image so that they outlive
// a restart.  Each unit and port has its 128 slots in two blocks,
// "RKK<unit>_<port>" and "RKKsub<unit>_<port>", read from the first block
// first.  The object's lock guards the store.
#pragma once

#include <cstdint>

#include "points/core/mdl_abst.h"

// One slot: the three RKK items (on/off, mode, set point; 0 prohibited) and
// a fourth byte carried along.
struct XrRkkInfo_t {
    uint8_t item[3] = {2, 1, 1};
    uint8_t extra = 0;

    bool operator==(const XrRkkInfo_t&) const = default;
};
static_assert(sizeof(XrRkkInfo_t) == 4);

inline constexpr uint32_t kRkkUnits = 4;
inline constexpr uint32_t kRkkPorts = 8;
inline constexpr uint32_t kRkkAddresses = 128;
inline constexpr int32_t kRkkBlockSize = kRkkAddresses * sizeof(XrRkkInfo_t);  // 512

class CXrInnerRkkDB : public CMdlAbst {
public:
    // Every slot {2, 1, 1, 0}, no unit and port loaded.
    CXrInnerRkkDB();

    // The store of the program, with the start values until it is used.
    static CXrInnerRkkDB* getObj();

    // The record of the address (the point's mira-no, port-no and
    // concent-addr).  A number out of range prints its message and answers
    // {2, 1, 1}.  The unit and port's slots are taken from the first of
    // their blocks that has 512 bytes and a good byte-sum; a block that has
    // not is deleted.  Until one is taken every call tries the blocks again
    // and answers {2, 1, 1}.
    XrRkkInfo_t GetRKKInfo(uint32_t unit, uint32_t port, uint32_t address);
    // Stores the record (all four bytes) and writes the unit and port's 128
    // slots into both blocks; slots not yet taken from a block are taken
    // first, as GetRKKInfo takes them.  A number out of range does nothing.
    void SetRKKInfo(uint32_t unit, uint32_t port, uint32_t address, const XrRkkInfo_t& record);

private:
    bool TakeBlocks(uint32_t unit, uint32_t port);

    XrRkkInfo_t m_Slots[kRkkUnits][kRkkPorts][kRkkAddresses];
    int32_t m_nLoaded[kRkkUnits][kRkkPorts] = {};
};
