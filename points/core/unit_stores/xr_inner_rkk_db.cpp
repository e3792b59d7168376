/*
 * Serves and updates the records from an array in memory that is filled on demand, one unit and
 * port at a time, from the stored blocks. Reads and writes share TakeBlocks, which marks a unit
 * and port as loaded once a block is taken; from then on reads come from the array alone. Writes
 * change the array first and then go through to the blocks.
 */
#include "points/core/unit_stores/xr_inner_rkk_db.h"

#include <cstdio>

#include "foundation/framework/semaphore.h"
#include "platform/stdout.h"
#include "stores/bbram/bbram_block_copy.h"

namespace {

const char* const kBlockFormats[] = {"RKK%u_%u", "RKKsub%u_%u"};

// The block name of the unit and port in the format: at most 12 characters
// for units 0..3 and ports 0..7.
struct BlockName {
    BlockName(const char* format, uint32_t unit, uint32_t port) {
        std::snprintf(text, sizeof text, format, unit, port);
    }
    char text[16];
};

}  // namespace

CXrInnerRkkDB::CXrInnerRkkDB() = default;

CXrInnerRkkDB* CXrInnerRkkDB::getObj() {
    static CXrInnerRkkDB store;
    return &store;
}

XrRkkInfo_t CXrInnerRkkDB::GetRKKInfo(uint32_t unit, uint32_t port, uint32_t address) {
    CUtlSemaphore guard(this);
    const char* error = nullptr;
    // The checks stop at the first number out of range, so 9, 9, 999 prints the unit's message
    // alone. The numbers are unsigned, so a negative one converted by a caller is refused as too
    // large.
    if (unit >= kRkkUnits) {
        error = "!!!!CXrInnerRkkDB::GetRKKInfo MiraNo Error!!!!";
    } else if (port >= kRkkPorts) {
        error = "!!!!CXrInnerRkkDB::GetRKKInfo PortNo Error!!!!";
    } else if (address >= kRkkAddresses) {
        error = "!!!!CXrInnerRkkDB::GetRKKInfo Addr Error!!!!";
    }
    if (error != nullptr) {
        platform::WriteStdout(error);
        return XrRkkInfo_t{};
    }
    if (m_nLoaded[unit][port] == 0 && !TakeBlocks(unit, port)) {
        return XrRkkInfo_t{};
    }
    return m_Slots[unit][port][address];
}

// Takes no lock of its own: both callers hold it.
bool CXrInnerRkkDB::TakeBlocks(uint32_t unit, uint32_t port) {
    for (const char* format : kBlockFormats) {
        const BlockName name(format, unit, port);
        if (BbramTakeBlock(name.text, kRkkBlockSize, m_Slots[unit][port]) == BbramTake::kTaken) {
            m_nLoaded[unit][port] = 1;
            return true;
        }
    }
    return false;
}

void CXrInnerRkkDB::SetRKKInfo(uint32_t unit, uint32_t port, uint32_t address,
                               const XrRkkInfo_t& record) {
    CUtlSemaphore guard(this);
    if (unit >= kRkkUnits || port >= kRkkPorts || address >= kRkkAddresses) {
        return;
    }
    // The unit and port's other slots go into the blocks too: take them
    // from the blocks first, so that their stored records are kept.
    if (m_nLoaded[unit][port] == 0) {
        // The result is not needed: when no block is taken the start slots are written, and the
        // loaded mark stays 0, so the next read tries the blocks again.
        TakeBlocks(unit, port);
    }
    m_Slots[unit][port][address] = record;
    for (const char* format : kBlockFormats) {
        const BlockName name(format, unit, port);
        BbramStoreBlock(name.text, kRkkBlockSize, m_Slots[unit][port]);
    }
}
