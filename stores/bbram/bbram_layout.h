// The layout of the battery-backed RAM image: the header, the table pairs and
// their entries.  All fields are little-endian; the addresses that the tables
// hold are offsets from the image's first byte, so the image means the same on
// any host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/files/little_endian.h"

namespace bbram {

inline constexpr uint32_t kImageSize = 1048064;  // 0xFFE00

// BbramHeader_t
inline constexpr char kSignature[8] = {'Q', 'U', 'E', 'L', 'O', 'R', '0', '3'};
inline constexpr uint32_t kRestartWordOffset = 8;
inline constexpr uint32_t kSelectorOffset = 164;  // 0: chain A current, else chain B
inline constexpr uint32_t kChainAHeadOffset = 168;
inline constexpr uint32_t kChainBHeadOffset = 172;
inline constexpr uint32_t kValueSlotsOffset = 176;
inline constexpr uint32_t kValueSlotSize = 20;
inline constexpr int32_t kValueSlotCount = 32;
inline constexpr uint32_t kHeaderSize = 816;

// BbramTable_t: entry count, flag, four entries; tables come in pairs, a
// table and its twin 136 bytes after it.
inline constexpr uint32_t kTableAreaStart = 4096;
inline constexpr uint32_t kTableSize = 136;
inline constexpr uint32_t kTablePairSize = 2 * kTableSize;
inline constexpr uint32_t kTableEntriesOffset = 8;
inline constexpr int32_t kEntriesPerTable = 4;
inline constexpr uint32_t kEntrySize = 32;
inline constexpr uint32_t kDataStart = kTableAreaStart + kTablePairSize;  // 4368
// Each table of a chain belongs to its own pair, so no chain holds more tables
// than pairs fit in the image; a walk that goes on longer is in a loop.
inline constexpr uint32_t kMaxChainTables = (kImageSize - kTableAreaStart) / kTablePairSize;

inline constexpr size_t kNameLength = 12;

enum EntryState : int32_t {
    kEntryEmpty = 0,
    kEntryFree = 1,       // a free region
    kEntryAllocated = 2,  // a block
    kEntryLink = 4,       // link to the next table of the chain
    kEntryReleased = 5,   // emptied by a move, waiting to be packed
};

// BbramEntry_t, decoded.
struct BbramEntry_t {
    int32_t id = -1;
    int32_t size = 0;
    uint32_t addr = 0;
    int32_t state = kEntryEmpty;
    char name[kNameLength] = {};
    uint32_t sum = 0;
};

// One field list serves both directions of an entry.
template <class Io, class Entry>
void TransferEntry(Io& io, Entry& e) {
    io.Int(e.id);
    io.Int(e.size);
    io.Word(e.addr);
    io.Int(e.state);
    io.Text(e.name);
    io.Word(e.sum);
}

class EntryReader {
public:
    explicit EntryReader(const uint8_t* p) : p_(p) {}
    void Word(uint32_t& v) {
        v = GetLE32(p_);
        p_ += 4;
    }
    void Int(int32_t& v) {
        uint32_t w = 0;
        Word(w);
        v = static_cast<int32_t>(w);
    }
    void Text(char (&text)[kNameLength]) {
        std::memcpy(text, p_, kNameLength);
        p_ += kNameLength;
    }

private:
    const uint8_t* p_;
};

class EntryWriter {
public:
    explicit EntryWriter(uint8_t* p) : p_(p) {}
    void Word(const uint32_t& v) {
        PutLE32(p_, v);
        p_ += 4;
    }
    void Int(const int32_t& v) { Word(static_cast<uint32_t>(v)); }
    void Text(const char (&text)[kNameLength]) {
        std::memcpy(p_, text, kNameLength);
        p_ += kNameLength;
    }

private:
    uint8_t* p_;
};

}  // namespace bbram
