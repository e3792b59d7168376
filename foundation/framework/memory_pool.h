// CUtlMemoryPool: fixed-size items handed out from heap blocks of many items
// each.  A block is a header {next block, free-item list, items in use}
// followed by its items; a block that becomes empty is kept as the one spare
// (or freed when a spare exists).  The object's lock guards every call.
//
// The framework's three pools (timer records, a spare pool, task messages)
// are built during static initialisation and live for the whole process.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/framework/abst_object.h"

class CUtlMemoryPool : public CFrmAbstObject {
public:
    // Items of at least item_size bytes (rounded up so that every item is
    // aligned for any object), items_per_block of them in each block (at
    // least 1).
    CUtlMemoryPool(size_t item_size, size_t items_per_block);
    ~CUtlMemoryPool() override;
    CUtlMemoryPool(const CUtlMemoryPool&) = delete;
    CUtlMemoryPool& operator=(const CUtlMemoryPool&) = delete;

    // An item, or null when the heap is exhausted.
    void* Alloc();
    // Gives an item back; an item of no block of this pool (or null) is ignored.
    void Free(void* item);

    size_t GetItemSize() const { return m_nItemSize; }
    // Blocks in the list (the spare not counted), and whether a spare is kept.
    size_t GetBlockCount();
    bool HasSpare();

private:
    struct Block;

    Block* NewBlock();
    bool Holds(const Block* block, const void* item) const;

    size_t m_nItemSize;
    size_t m_nItemsPerBlock;
    Block* m_pBlocks = nullptr;
    Block* m_pSpare = nullptr;
};

// The framework's pools: timer records (items per block 4,096), a spare pool
// that nothing uses (512) and task messages (2,048).
CUtlMemoryPool& FrmTimerPool();
CUtlMemoryPool& FrmSparePool();
CUtlMemoryPool& FrmMsgPool();
