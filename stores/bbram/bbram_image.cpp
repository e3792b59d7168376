/*
 * Finds blocks in the image's tables, reads and writes their bytes, and keeps the value slots and
 * the restart word at fixed places. A call by name or id walks the current chain with a
 * ChainCursor and gets a copy of the entry and its offset; the write calls then change the data,
 * renew the byte-sum and put the entry back at that offset. Table state is read from the image on
 * each call, and only the id counter lives outside it. FinishLoad has to run before blocks can be
 * used, as it lays down the first tables.
 */
#include "stores/bbram/bbram_image.h"

#include <algorithm>
#include <cstring>

namespace bbram {

bool IsTableOffset(uint64_t offset) {
    // The 64-bit parameter keeps the addition from wrapping for a 32-bit offset close to its
    // maximum.
    return offset >= kTableAreaStart && offset + kTableSize <= kImageSize;
}

bool IsDataSpan(const BbramEntry_t& e) {
    // The sign test must come first, as a negative size would turn into a huge unsigned one. An
    // empty block may start exactly at the image's end.
    return e.size >= 0 && e.addr >= kDataStart && uint64_t(e.addr) + uint64_t(e.size) <= kImageSize;
}

uint32_t TableEntryOffset(uint32_t table, int32_t index) {
    return table + kTableEntriesOffset + uint32_t(index) * kEntrySize;
}

void CutName(const char* name, char (&out)[kNameLength]) {
    std::memset(out, 0, kNameLength);
    // A name of 12 or more characters fills out without a closing NUL, so it must be compared with
    // a length limit. A null name gives the same zeros as an empty one.
    for (size_t i = 0; name != nullptr && i < kNameLength && name[i] != '\0'; ++i) {
        out[i] = name[i];
    }
}

bool LoopGuard::Revisits(uint32_t table) {
    // The saved table moves forward after 1, 2, 4, ... further links. With tables X and Y linked
    // in a ring from X, Y is saved on the first link, X passes, and the second arrival at Y
    // returns true.
    if (table == saved_ || ++tables_ > kMaxChainTables) {
        return true;
    }
    if (++steps_ == power_) {
        saved_ = table;
        power_ *= 2;
        steps_ = 0;
    }
    return false;
}

ChainCursor::ChainCursor(const uint8_t* image, uint32_t head)
    : image_(image), table_(head), guard_(head) {
    // Must be set before Settle, which reads the image unless the end is already reached.
    at_end_ = !IsTableOffset(head);
    Settle();
}

void ChainCursor::Next() {
    ++index_;
    Settle();
}

uint32_t ChainCursor::Offset() const {
    return TableEntryOffset(table_, index_);
}

void ChainCursor::Settle() {
    while (!at_end_) {
        // A table without a link entry is the last one of its chain.
        if (index_ >= kEntriesPerTable) {
            at_end_ = true;
            return;
        }
        EntryReader reader(image_ + Offset());
        TransferEntry(reader, entry_);
        if (entry_.state != kEntryLink) {
            return;
        }
        if (!IsTableOffset(entry_.addr) || guard_.Revisits(entry_.addr)) {
            at_end_ = true;
            return;
        }
        // Taken before table_ and index_ change, since Offset is worked out from both.
        link_ = Offset();
        table_ = entry_.addr;
        index_ = 0;
    }
}

Chain BbramImage::CurrentChain() const {
    // Any value other than 0 selects chain B.
    return bytes_[kSelectorOffset] == 0 ? Chain::kA : Chain::kB;
}

Chain BbramImage::OtherChain(Chain chain) {
    return chain == Chain::kA ? Chain::kB : Chain::kA;
}

uint32_t BbramImage::Head(Chain chain) const {
    return GetLE32(bytes_ + (chain == Chain::kA ? kChainAHeadOffset : kChainBHeadOffset));
}

BbramEntry_t BbramImage::ReadEntry(uint32_t offset) const {
    BbramEntry_t e;
    EntryReader reader(bytes_ + offset);
    TransferEntry(reader, e);
    return e;
}

void BbramImage::WriteEntry(uint32_t offset, const BbramEntry_t& e) {
    EntryWriter writer(bytes_ + offset);
    TransferEntry(writer, e);
}

bool BbramImage::FindAllocatedById(int32_t id, BbramEntry_t* e, uint32_t* offset) const {
    // Ids given out start at 1, and the free entry written by SetUpTables has -1, so such values
    // can match no block.
    if (id <= 0) {
        return false;
    }
    for (ChainCursor c(bytes_, Head(CurrentChain())); !c.AtEnd(); c.Next()) {
        const BbramEntry_t& found = c.Entry();
        // An entry whose span is bad is passed over as if it were absent, so callers may use addr
        // and size without checking them again.
        if (found.state == kEntryAllocated && found.id == id && IsDataSpan(found)) {
            *e = found;
            *offset = c.Offset();
            return true;
        }
    }
    return false;
}

bool BbramImage::FindAllocatedByName(Chain chain, const char (&name)[kNameLength], BbramEntry_t* e,
                                     uint32_t* offset) const {
    for (ChainCursor c(bytes_, Head(chain)); !c.AtEnd(); c.Next()) {
        const BbramEntry_t& found = c.Entry();
        if (found.state == kEntryAllocated && IsDataSpan(found) &&
            std::strncmp(found.name, name, kNameLength) == 0) {
            *e = found;
            *offset = c.Offset();
            return true;
        }
    }
    return false;
}

uint32_t BbramImage::ByteSum(const BbramEntry_t& e) const {
    uint32_t sum = 0;
    // Relies on a span that passed IsDataSpan. An empty block sums to 0, and even 1,043,696 bytes
    // of 255 give 266,142,480, which fits in 32 bits.
    for (const uint8_t* p = bytes_ + e.addr; p != bytes_ + e.addr + e.size; ++p) {
        sum += *p;
    }
    return sum;
}

namespace {

void WriteTable(uint8_t* image, uint32_t table, uint32_t flag,
                const BbramEntry_t (&entries)[kEntriesPerTable]) {
    // The walk in ChainCursor goes by kEntriesPerTable and does not read this count.
    PutLE32(image + table, kEntriesPerTable);
    PutLE32(image + table + 4, flag);
    for (int32_t i = 0; i < kEntriesPerTable; ++i) {
        EntryWriter writer(image + TableEntryOffset(table, i));
        TransferEntry(writer, entries[i]);
    }
}

}  // namespace

void BbramImage::SetUpTables() {
    BbramEntry_t entries[kEntriesPerTable];
    // One free entry spans the whole data area. Both chains start with the same entries, each in a
    // table of its own.
    entries[0] = BbramEntry_t{-1, int32_t(kImageSize - kDataStart), kDataStart, kEntryFree, {}, 0};
    WriteTable(bytes_, kTableAreaStart, 1, entries);
    WriteTable(bytes_, kTableAreaStart + kTableSize, 0, entries);
    bytes_[kSelectorOffset] = 0;
    PutLE32(bytes_ + kChainAHeadOffset, kTableAreaStart);
    PutLE32(bytes_ + kChainBHeadOffset, kTableAreaStart + kTableSize);
    id_counter_ = 1;
}

// Keeps the layout of the first pair: flag 1, then flag 0 one kTableSize later, with equal
// entries. The offset is not checked here, so the caller must have room for both tables.
void BbramImage::WriteNewTablePair(uint32_t pair, const BbramEntry_t (&entries)[kEntriesPerTable]) {
    WriteTable(bytes_, pair, 1, entries);
    WriteTable(bytes_, pair + kTableSize, 0, entries);
}

void BbramImage::FinishLoad(bool complete, bool known_clear) {
    if (!complete && !known_clear) {
        std::memset(bytes_, 0, kImageSize);
    }
    if (std::memcmp(bytes_, kSignature, sizeof kSignature) != 0) {
        std::memset(bytes_, 0, kHeaderSize);
        std::memcpy(bytes_, kSignature, sizeof kSignature);
    }
    // Comes last because the clearing above could wipe what it writes. It runs for a complete
    // image too, so blocks from a loaded file are not found afterwards.
    SetUpTables();
}

int32_t BbramImage::Find(const char* name) const {
    char cut[kNameLength];
    CutName(name, cut);
    BbramEntry_t e;
    uint32_t offset = 0;
    // Without the null test a null name would find the block whose name is empty.
    return name != nullptr && FindAllocatedByName(CurrentChain(), cut, &e, &offset) ? e.id : -1;
}

int32_t BbramImage::Size(int32_t id) const {
    BbramEntry_t e;
    uint32_t offset = 0;
    return FindAllocatedById(id, &e, &offset) ? e.size : -1;
}

int32_t BbramImage::Write(int32_t id, const void* data, int32_t length) {
    BbramEntry_t e;
    uint32_t offset = 0;
    // The caller's length bounds what is taken from its buffer: a buffer
    // shorter than the block is refused rather than read beyond its end.
    if (!FindAllocatedById(id, &e, &offset) || length < e.size || (data == nullptr && e.size > 0)) {
        return -1;
    }
    if (e.size > 0) {
        std::memcpy(bytes_ + e.addr, data, size_t(e.size));
    }
    // The sum is taken after the copy and stored with the entry; a write that skipped either step
    // would make later reads return -1. Only the entry in the current chain is updated.
    e.sum = ByteSum(e);
    WriteEntry(offset, e);
    return e.size;
}

int32_t BbramImage::WriteAt(int32_t count, int32_t offset, int32_t id, const void* data) {
    BbramEntry_t e;
    uint32_t at = 0;
    // The entry is filled only once the lookup succeeds, so the size test must follow it. The end
    // is added in 64 bits: 12 + 5 = 17 is refused for 16 bytes, and two INT32_MAX values do not
    // overflow. Nothing is written in part.
    if (count < 0 || offset < 0 || !FindAllocatedById(id, &e, &at) ||
        int64_t(offset) + count > e.size || (data == nullptr && count > 0)) {
        return -1;
    }
    if (count > 0) {
        std::memcpy(bytes_ + e.addr + uint32_t(offset), data, size_t(count));
    }
    e.sum = ByteSum(e);
    WriteEntry(at, e);
    return count;
}

int32_t BbramImage::Read(int32_t count, int32_t id, void* buffer) const {
    return ReadAt(count, id, 0, buffer);
}

int32_t BbramImage::ReadAt(int32_t count, int32_t id, int32_t offset, void* buffer) const {
    BbramEntry_t e;
    uint32_t at = 0;
    if (count < 0 || offset < 0 || !FindAllocatedById(id, &e, &at) || offset > e.size) {
        return -1;
    }
    // Shortens the read at the block's end: 32 bytes from offset 10 of 16 give 6, and from offset
    // 16 give 0.
    const int32_t n = std::min(count, e.size - offset);
    if (n > 0) {
        if (buffer == nullptr) {
            return -1;
        }
        std::memcpy(buffer, bytes_ + e.addr + uint32_t(offset), size_t(n));
    }
    // Checked after the copy and over the whole block, so on -1 the buffer may already have
    // changed.
    return ByteSum(e) == e.sum ? n : -1;
}

namespace {

uint8_t CopySum(const uint8_t* copy) {
    uint32_t sum = 0;
    for (int i = 0; i < 8; ++i) {
        sum += copy[i];
    }
    // Keeps the low 8 bits: eight bytes of 255 add up to 2040, stored as 248.
    return uint8_t(sum);
}

uint64_t LoadCopy(const uint8_t* copy) {
    return uint64_t(GetLE32(copy)) | uint64_t(GetLE32(copy + 4)) << 32;
}

}  // namespace

// Value slot: copy 1 (bytes 0..7), copy 2 (8..15), the byte-sum of copy 1
// (16) and of copy 2 (17); a copy is its low word then its high word.
void BbramImage::StoreValue(int32_t slot, uint64_t value) {
    if (slot < 0 || slot >= kValueSlotCount) {
        return;
    }
    uint8_t* p = bytes_ + kValueSlotsOffset + uint32_t(slot) * kValueSlotSize;
    // Copy 1 and its sum are written before copy 2 is touched, so copy 2 holds the previous value
    // while copy 1 changes.
    for (int copy = 0; copy < 2; ++copy) {
        PutLE32(p + 8 * copy, uint32_t(value));
        PutLE32(p + 8 * copy + 4, uint32_t(value >> 32));
        p[16 + copy] = CopySum(p + 8 * copy);
    }
}

uint64_t BbramImage::LoadValue(int32_t slot) const {
    if (slot < 0 || slot >= kValueSlotCount) {
        return 0;
    }
    const uint8_t* p = bytes_ + kValueSlotsOffset + uint32_t(slot) * kValueSlotSize;
    // The first copy that matches its sum wins. When neither does, the result is 0, which a caller
    // cannot tell from a stored 0.
    for (int copy = 0; copy < 2; ++copy) {
        if (CopySum(p + 8 * copy) == p[16 + copy]) {
            return LoadCopy(p + 8 * copy);
        }
    }
    return 0;
}

void BbramImage::StoreRestartWord(uint32_t word) {
    // A single word with no second copy and no sum, so RestartWord returns whatever stands there.
    PutLE32(bytes_ + kRestartWordOffset, word);
}

uint32_t BbramImage::RestartWord() const {
    return GetLE32(bytes_ + kRestartWordOffset);
}

}  // namespace bbram
