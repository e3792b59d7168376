// The block allocator and value store on one image buffer.  The plain Bbram
// functions run it on the process's image under the image's mutex; the tests
// and the fuzz target run it on buffers of their own.
//
// The image's tables may come from outside (a file, a fuzz input), so every
// table offset, block span and chain length is checked before it is used: a
// broken table reads as the end of its chain or as no block, and no read or
// write ever leaves the image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stores/bbram/bbram_layout.h"

namespace bbram {

enum class Chain { kA, kB };

// Tells when a walk from table to table comes back to a table it has seen
// (Brent's cycle test: it answers within a few rounds of the loop).
class LoopGuard {
public:
    explicit LoopGuard(uint32_t first) : saved_(first) {}
    // Called with each table reached through a link; true once the walk is
    // in a loop or longer than any chain can be.
    bool Revisits(uint32_t table);

private:
    uint32_t saved_;
    uint32_t power_ = 1;
    uint32_t steps_ = 0;
    uint32_t tables_ = 1;
};

// Steps through the entries of one chain in entry order, following links.  A
// link to a place where no table fits, or back into the chain, ends it.  Link entries themselves
// are not visited.
class ChainCursor {
public:
    ChainCursor(const uint8_t* image, uint32_t head);
    bool AtEnd() const { return at_end_; }
    void Next();
    uint32_t Offset() const;  // of the current entry
    uint32_t Table() const { return table_; }
    // The link entry that led into the current table, 0 in the first table.
    uint32_t LinkOffset() const { return link_; }
    const BbramEntry_t& Entry() const { return entry_; }

private:
    void Settle();

    const uint8_t* image_;
    uint32_t table_;
    int32_t index_ = 0;
    uint32_t link_ = 0;
    LoopGuard guard_;
    bool at_end_ = false;
    BbramEntry_t entry_;
};

bool IsTableOffset(uint64_t offset);
// An entry's data lies wholly inside the data area.
bool IsDataSpan(const BbramEntry_t& e);
uint32_t TableEntryOffset(uint32_t table, int32_t index);

class BbramImage {
public:
    // bytes: kImageSize bytes that the caller owns and keeps.
    explicit BbramImage(uint8_t* bytes) : bytes_(bytes) {}

    // The file's bytes stand in the image; complete is false when fewer than
    // kImageSize bytes could be read, and such an image is cleared whole
    // unless the caller knows every byte of it is already 0 (known_clear:
    // a zero-filled buffer that nothing was read into).  Sets up the header
    // and fresh tables.
    void FinishLoad(bool complete, bool known_clear = false);

    int32_t Create(const char* name, int32_t size);
    int32_t Find(const char* name) const;
    void Delete(const char* name);
    int32_t Size(int32_t id) const;
    [[nodiscard]] int32_t Write(int32_t id, const void* data, int32_t length);
    [[nodiscard]] int32_t WriteAt(int32_t count, int32_t offset, int32_t id, const void* data);
    [[nodiscard]] int32_t Read(int32_t count, int32_t id, void* buffer) const;
    [[nodiscard]] int32_t ReadAt(int32_t count, int32_t id, int32_t offset, void* buffer) const;

    void StoreValue(int32_t slot, uint64_t value);
    uint64_t LoadValue(int32_t slot) const;
    void StoreRestartWord(uint32_t word);
    uint32_t RestartWord() const;

    uint8_t* bytes() const { return bytes_; }

private:
    // Entry access and lookups (bbram_image.cpp).
    Chain CurrentChain() const;
    static Chain OtherChain(Chain chain);
    uint32_t Head(Chain chain) const;
    BbramEntry_t ReadEntry(uint32_t offset) const;
    void WriteEntry(uint32_t offset, const BbramEntry_t& e);
    bool FindAllocatedById(int32_t id, BbramEntry_t* e, uint32_t* offset) const;
    bool FindAllocatedByName(Chain chain, const char (&name)[kNameLength], BbramEntry_t* e,
                             uint32_t* offset) const;
    uint32_t ByteSum(const BbramEntry_t& e) const;
    void SetUpTables();
    void WriteNewTablePair(uint32_t pair, const BbramEntry_t (&entries)[kEntriesPerTable]);

    // Allocation in the shadow chain and commit (bbram_alloc.cpp).
    void SyncChain(Chain from, Chain to);
    void CopyToShadow();
    void Commit();
    int32_t NextId();
    bool LastFit(Chain chain, int64_t size, BbramEntry_t* e, uint32_t* offset,
                 uint32_t* table = nullptr) const;
    bool FirstEmpty(Chain chain, uint32_t* offset) const;
    bool ExtendTables(Chain chain);
    void MergeFreeRegions(Chain chain);
    void PackEntries(Chain chain);
    void GiveBackLastTable(Chain chain);

    uint8_t* bytes_;
    int32_t id_counter_ = 1;
};

// The name cut to 12 characters and padded with NULs.
void CutName(const char* name, char (&out)[kNameLength]);

}  // namespace bbram
