// Allocation, release and compaction of named blocks.  Every change is made
// in the shadow chain and becomes current at a commit, so a failed allocation
// leaves the current chain as it was.
#include <climits>
#include <cstring>

#include "stores/bbram/bbram_image.h"

namespace bbram {

namespace {

constexpr BbramEntry_t kEmptyEntry{};

BbramEntry_t ReleasedEntry() {
    return BbramEntry_t{-1, 0, 0, kEntryReleased, {}, 0};
}

BbramEntry_t FreeRegion(uint32_t addr, int32_t size) {
    return BbramEntry_t{-1, size, addr, kEntryFree, {}, 0};
}

bool HoldsSomething(const BbramEntry_t& e) {
    return e.state == kEntryFree || e.state == kEntryAllocated;
}

// The entry's data ends exactly where the other region begins.
bool LiesDirectlyBelow(const BbramEntry_t& e, const BbramEntry_t& above) {
    return uint64_t(e.addr) + uint64_t(e.size) == above.addr;
}

}  // namespace

// Copies chain `from` into chain `to` entry by entry, following the links of
// both; where `from` links on and `to` does not, `to` gets a link to the twin
// of the table `from` links to (chain A holds the first table of each pair,
// chain B its twin).
void BbramImage::SyncChain(Chain from, Chain to) {
    uint32_t source = Head(from);
    uint32_t target = Head(to);
    LoopGuard source_guard(source);
    LoopGuard target_guard(target);
    for (bool first = true;; first = false) {
        if (!IsTableOffset(source) || !IsTableOffset(target) ||
            (!first && (source_guard.Revisits(source) || target_guard.Revisits(target)))) {
            return;
        }
        bool linked = false;
        for (int32_t i = 0; i < kEntriesPerTable && !linked; ++i) {
            const BbramEntry_t e = ReadEntry(TableEntryOffset(source, i));
            const uint32_t target_entry = TableEntryOffset(target, i);
            if (e.state != kEntryLink) {
                WriteEntry(target_entry, e);
                continue;
            }
            BbramEntry_t link = ReadEntry(target_entry);
            if (link.state != kEntryLink) {
                const uint32_t twin = from == Chain::kA ? e.addr + kTableSize : e.addr - kTableSize;
                link = BbramEntry_t{-1, int32_t(kTableSize), twin, kEntryLink, {}, 0};
                WriteEntry(target_entry, link);
            }
            source = e.addr;
            target = link.addr;
            linked = true;
        }
        if (!linked) {
            return;
        }
    }
}

void BbramImage::CopyToShadow() {
    SyncChain(CurrentChain(), OtherChain(CurrentChain()));
}

void BbramImage::Commit() {
    bytes_[kSelectorOffset] = bytes_[kSelectorOffset] == 0 ? 1 : 0;
    CopyToShadow();
}

int32_t BbramImage::NextId() {
    int32_t candidate = id_counter_ > 0 ? id_counter_ : 1;
    BbramEntry_t e;
    uint32_t offset = 0;
    // Each taken candidate is a distinct allocated entry, so a free one turns
    // up within one try more than the chain has entries.
    for (uint32_t tries = 0; tries <= kMaxChainTables * kEntriesPerTable; ++tries) {
        if (!FindAllocatedById(candidate, &e, &offset)) {
            break;
        }
        candidate = candidate == INT32_MAX ? 1 : candidate + 1;
    }
    id_counter_ = candidate == INT32_MAX ? 1 : candidate + 1;
    return candidate;
}

// The last free region of at least `size` bytes in the chain's last table.
bool BbramImage::LastFit(Chain chain, int64_t size, BbramEntry_t* e, uint32_t* offset,
                         uint32_t* table) const {
    uint32_t last_table = 0;
    bool found = false;
    for (ChainCursor c(bytes_, Head(chain)); !c.AtEnd(); c.Next()) {
        if (c.Table() != last_table) {
            last_table = c.Table();
            found = false;
        }
        const BbramEntry_t& region = c.Entry();
        if (region.state == kEntryFree && IsDataSpan(region) && region.size >= size) {
            *e = region;
            *offset = c.Offset();
            found = true;
        }
    }
    if (table != nullptr) {
        *table = last_table;
    }
    return found;
}

bool BbramImage::FirstEmpty(Chain chain, uint32_t* offset) const {
    for (ChainCursor c(bytes_, Head(chain)); !c.AtEnd(); c.Next()) {
        if (c.Entry().state == kEntryEmpty) {
            *offset = c.Offset();
            return true;
        }
    }
    return false;
}

// Carves a new table pair from the low end of the last table's last free
// region of more than one pair's size, and links it in through entry 3.
bool BbramImage::ExtendTables(Chain chain) {
    uint32_t table = 0;
    BbramEntry_t region;
    uint32_t region_entry = 0;
    if (!LastFit(chain, kTablePairSize, &region, &region_entry, &table) ||
        region.size == int32_t(kTablePairSize)) {
        return false;
    }
    const uint32_t pair = region.addr;
    BbramEntry_t entries[kEntriesPerTable];
    entries[0] = FreeRegion(pair + kTablePairSize, region.size - int32_t(kTablePairSize));
    const uint32_t link_entry = TableEntryOffset(table, kEntriesPerTable - 1);
    if (region_entry != link_entry) {
        // Entry 3 describes something else: it moves to the new table, so
        // the link can take its place; the split region's old entry waits to
        // be packed.
        const BbramEntry_t displaced = ReadEntry(link_entry);
        if (HoldsSomething(displaced)) {
            entries[1] = displaced;
        }
        WriteEntry(region_entry, ReleasedEntry());
    }
    WriteNewTablePair(pair, entries);
    const uint32_t target = chain == Chain::kA ? pair : pair + kTableSize;
    WriteEntry(link_entry, BbramEntry_t{-1, int32_t(kTablePairSize), target, kEntryLink, {}, 0});
    return true;
}

int32_t BbramImage::Create(const char* name, int32_t size) {
    if (name == nullptr) {
        return -1;
    }
    char cut[kNameLength];
    CutName(name, cut);
    BbramEntry_t block;
    uint32_t offset = 0;
    if (FindAllocatedByName(CurrentChain(), cut, &block, &offset)) {
        return block.id;
    }
    if (size < 0) {
        return -1;
    }
    CopyToShadow();
    const Chain shadow = OtherChain(CurrentChain());
    for (int attempt = 0; attempt < 2; ++attempt) {
        BbramEntry_t region;
        uint32_t region_entry = 0;
        if (!LastFit(shadow, size, &region, &region_entry)) {
            return -1;
        }
        uint32_t empty_entry = 0;
        if (!FirstEmpty(shadow, &empty_entry)) {
            if (attempt > 0 || !ExtendTables(shadow)) {
                return -1;
            }
            continue;
        }
        // The block takes the top of the region; the rest stays free below.
        const int32_t remaining = region.size - size;
        WriteEntry(empty_entry, FreeRegion(region.addr, remaining));
        block =
            BbramEntry_t{NextId(), size, region.addr + uint32_t(remaining), kEntryAllocated, {}, 0};
        std::memcpy(block.name, cut, kNameLength);
        std::memset(bytes_ + block.addr, 0, size_t(size));
        WriteEntry(region_entry, block);
        Commit();
        return block.id;
    }
    return -1;
}

void BbramImage::Delete(const char* name) {
    if (name == nullptr) {
        return;
    }
    char cut[kNameLength];
    CutName(name, cut);
    CopyToShadow();
    BbramEntry_t e;
    uint32_t offset = 0;
    if (!FindAllocatedByName(OtherChain(CurrentChain()), cut, &e, &offset)) {
        return;
    }
    WriteEntry(offset, FreeRegion(e.addr, e.size));
    Commit();
    MergeFreeRegions(OtherChain(CurrentChain()));
    Commit();
    PackEntries(OtherChain(CurrentChain()));
    Commit();
}

// One walk in entry order (descending addresses): a block directly below a
// free region moves up over it, the region taking the block's old place, so
// the hole sinks until it meets the free space at the low end and joins it.
void BbramImage::MergeFreeRegions(Chain chain) {
    bool have_free = false;
    BbramEntry_t hole;
    uint32_t hole_entry = 0;
    for (ChainCursor c(bytes_, Head(chain)); !c.AtEnd(); c.Next()) {
        const BbramEntry_t e = c.Entry();
        if (e.state == kEntryEmpty) {
            return;
        }
        if (!HoldsSomething(e)) {
            continue;  // released entries wait for the pack
        }
        if (!IsDataSpan(e) || !have_free || !LiesDirectlyBelow(e, hole)) {
            have_free = e.state == kEntryFree && IsDataSpan(e);
            hole = e;
            hole_entry = c.Offset();
            continue;
        }
        if (e.state == kEntryFree) {
            hole.addr = e.addr;
            hole.size += e.size;
            WriteEntry(hole_entry, hole);
            WriteEntry(c.Offset(), ReleasedEntry());
            continue;
        }
        BbramEntry_t moved = e;
        moved.addr = e.addr + uint32_t(hole.size);
        std::memmove(bytes_ + moved.addr, bytes_ + e.addr, size_t(e.size));
        WriteEntry(hole_entry, moved);
        hole = FreeRegion(e.addr, hole.size);
        hole_entry = c.Offset();
        WriteEntry(hole_entry, hole);
    }
}

// Moves every entry down over the released ones, empties the tail, and gives
// an emptied last table pair back to the free space directly above it.
void BbramImage::PackEntries(Chain chain) {
    ChainCursor to(bytes_, Head(chain));
    for (ChainCursor from(bytes_, Head(chain)); !from.AtEnd(); from.Next()) {
        const BbramEntry_t e = from.Entry();
        if (e.state == kEntryReleased) {
            continue;
        }
        if (to.Offset() != from.Offset()) {
            WriteEntry(to.Offset(), e);
        }
        to.Next();
    }
    for (; !to.AtEnd(); to.Next()) {
        WriteEntry(to.Offset(), kEmptyEntry);
    }
    GiveBackLastTable(chain);
}

void BbramImage::GiveBackLastTable(Chain chain) {
    uint32_t table = 0;
    uint32_t link_entry = 0;
    bool table_in_use = false;
    bool have_free = false;
    BbramEntry_t region;
    uint32_t region_entry = 0;
    for (ChainCursor c(bytes_, Head(chain)); !c.AtEnd(); c.Next()) {
        if (c.Table() != table) {
            table = c.Table();
            link_entry = c.LinkOffset();
            table_in_use = false;
        }
        const BbramEntry_t& e = c.Entry();
        table_in_use = table_in_use || HoldsSomething(e);
        if (e.state == kEntryFree && IsDataSpan(e)) {
            region = e;
            region_entry = c.Offset();
            have_free = true;
        }
    }
    if (link_entry == 0 || table_in_use || !have_free) {
        return;
    }
    const uint64_t pair = chain == Chain::kA ? uint64_t(table) : uint64_t(table) - kTableSize;
    if (pair < kDataStart || pair + kTablePairSize != region.addr) {
        return;
    }
    WriteEntry(region_entry, FreeRegion(uint32_t(pair), region.size + int32_t(kTablePairSize)));
    WriteEntry(link_entry, kEmptyEntry);
}

}  // namespace bbram
