/*
 * Keeps the running totals of the virtual pulse points as 8-byte slots in two blocks that mirror
 * each other, main and sub. Loading finds or creates both blocks, reads the slot from each with
 * main taking precedence, and repairs a bad copy from the good one. Storing writes the same bytes
 * to both, using the block ids that loading filled in, so a load must come first. The blocks are
 * reached through a replaceable store, which is the battery-backed RAM unless another one is set.
 */
#include "points/io/virtual_pi/virtual_pi_blocks.h"

#include <atomic>
#include <bit>
#include <cstring>

#include "foundation/files/little_endian.h"
#include "stores/bbram/bbram.h"

namespace {

class CBbramBlocks : public CVirtualPiBlockStore {
public:
    int32_t Find(const char* name) override { return BbramFind(name); }
    int32_t Create(const char* name, int32_t size) override { return BbramCreate(name, size); }
    void Delete(const char* name) override { BbramDelete(name); }
    int32_t Size(int32_t id) override { return BbramSize(id); }
    int32_t Read(int32_t count, int32_t id, void* buffer) override {
        return BbramRead(count, id, buffer);
    }
    int32_t ReadAt(int32_t count, int32_t id, int32_t offset, void* buffer) override {
        return BbramReadAt(count, id, offset, buffer);
    }
    int32_t Write(int32_t id, const void* data, int32_t length) override {
        return BbramWrite(id, data, length);
    }
    // The order of count, offset and id differs between these calls, and all are plain integers,
    // so a swapped pair would still compile.
    int32_t WriteAt(int32_t count, int32_t offset, int32_t id, const void* data) override {
        return BbramWriteAt(count, offset, id, data);
    }
};

CBbramBlocks g_bbram_blocks;
// The pointer is not owned: a store set here must outlive its use. Null selects the battery-backed
// RAM.
std::atomic<CVirtualPiBlockStore*> g_store{nullptr};

// One copy during a load. The id points into the caller's ids, so finding or creating a block
// updates the point directly; bad marks a copy to be rewritten.
struct Block {
    const char* name;
    int32_t* id;
    bool bad = false;
};

// Finds the block when the point has none yet; a block of another size is
// deleted and counts as not found.
void FindBlock(CVirtualPiBlockStore& store, Block& block) {
    if (*block.id != -1) {
        return;
    }
    const int32_t id = store.Find(block.name);
    if (id == -1) {
        return;
    }
    // After the deletion the id is still -1, so MakeMissing creates the block again in the right
    // size.
    if (store.Size(id) != kVirtualPiBlockSize) {
        store.Delete(block.name);
        return;
    }
    *block.id = id;
}

// The slot's double, read into a temporary: a read that does not give all
// 8 bytes (a failed check sum included) leaves the value and marks the
// block bad.
void ReadSlot(CVirtualPiBlockStore& store, Block& block, int32_t offset, double& value) {
    // An absent block is not marked here; MakeMissing does that when it creates it.
    if (*block.id == -1) {
        return;
    }
    uint8_t bytes[kVirtualPiSlotSize] = {};
    if (store.ReadAt(kVirtualPiSlotSize, *block.id, offset, bytes) != kVirtualPiSlotSize) {
        block.bad = true;
        return;
    }
    // The low half of the double's bits comes first, as VirtualPiStoreTotal writes it.
    const uint64_t bits =
        static_cast<uint64_t>(GetLE32(bytes)) | static_cast<uint64_t>(GetLE32(bytes + 4)) << 32;
    value = std::bit_cast<double>(bits);
}

void MakeMissing(CVirtualPiBlockStore& store, Block& block) {
    if (*block.id != -1) {
        return;
    }
    *block.id = store.Create(block.name, kVirtualPiBlockSize);
    // A new block holds no totals yet, so it counts as bad and is filled from the other copy.
    block.bad = true;
}

// The bad block takes the good one's bytes.
void CopyBlock(CVirtualPiBlockStore& store, int32_t from, int32_t to) {
    // The whole block is copied, not just one slot, because the slots of the other points need
    // repair too. If the read falls short, the target is left as it was.
    uint8_t bytes[kVirtualPiBlockSize] = {};
    if (store.Read(kVirtualPiBlockSize, from, bytes) == kVirtualPiBlockSize) {
        store.Write(to, bytes, kVirtualPiBlockSize);
    }
}

}  // namespace

void SetVirtualPiBlocks(CVirtualPiBlockStore* store) {
    g_store.store(store);
}

CVirtualPiBlockStore& VirtualPiBlocks() {
    CVirtualPiBlockStore* store = g_store.load();
    return store != nullptr ? *store : g_bbram_blocks;
}

int32_t VirtualPiSlotOffset(int32_t port_no, int32_t concent_addr) {
    // The caller gets -1 for a place outside the table, and loading and storing both take a
    // negative offset as nothing to do.
    if (port_no < 0 || port_no >= kVirtualPiPorts || concent_addr < 0 ||
        concent_addr >= kVirtualPiAddresses) {
        return -1;
    }
    // The addresses of one port lie together, followed by those of the next port. Slot 3 starts at
    // byte 24.
    return (concent_addr + port_no * kVirtualPiAddresses) * kVirtualPiSlotSize;
}

double VirtualPiLoadTotal(VirtualPiBlockIds& ids, int32_t offset) {
    if (offset < 0) {
        return 0.0;
    }
    CVirtualPiBlockStore& store = VirtualPiBlocks();
    Block sub{kVirtualPiSubBlock, &ids.sub};
    Block main{kVirtualPiMainBlock, &ids.main};
    double value = 0.0;
    FindBlock(store, sub);
    ReadSlot(store, sub, offset, value);
    FindBlock(store, main);
    // Main is read after sub, so its value wins when both are readable; if its read fails, the
    // value from sub stays.
    ReadSlot(store, main, offset, value);
    MakeMissing(store, main);
    MakeMissing(store, sub);
    // With one block still absent there is nothing to repair between, and the value read so far is
    // returned.
    if (ids.main == -1 || ids.sub == -1) {
        return value;
    }
    if (main.bad && !sub.bad) {
        CopyBlock(store, ids.sub, ids.main);
    } else if (main.bad && sub.bad) {
        // Neither copy gave a value, so the total is 0.0 and both blocks are cleared in full,
        // which resets the slots of all points.
        const uint8_t zeros[kVirtualPiBlockSize] = {};
        store.Write(ids.main, zeros, kVirtualPiBlockSize);
        store.Write(ids.sub, zeros, kVirtualPiBlockSize);
    } else if (sub.bad) {
        CopyBlock(store, ids.main, ids.sub);
    }
    return value;
}

void VirtualPiStoreTotal(const VirtualPiBlockIds& ids, int32_t offset, double total) {
    if (offset < 0) {
        return;
    }
    const uint64_t bits = std::bit_cast<uint64_t>(total);
    uint8_t bytes[kVirtualPiSlotSize];
    PutLE32(bytes, static_cast<uint32_t>(bits));
    PutLE32(bytes + 4, static_cast<uint32_t>(bits >> 32));
    CVirtualPiBlockStore& store = VirtualPiBlocks();
    // A block without an id is skipped, so the total is still kept in the other one.
    for (int32_t id : {ids.main, ids.sub}) {
        if (id != -1) {
            store.WriteAt(kVirtualPiSlotSize, offset, id, bytes);
        }
    }
}
