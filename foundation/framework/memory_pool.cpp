/*
 * Serves Alloc from the first listed block with a free item, and puts the spare or a new block at
 * the front when there is none. Free finds the owning block by address, pushes the item on that
 * block's own free list and unlinks the block once nothing in it is in use. The spare is never in
 * the list, and both calls work under the object's lock.
 */
#include "foundation/framework/memory_pool.h"

#include <cstdint>
#include <new>

#include "foundation/framework/semaphore.h"

struct CUtlMemoryPool::Block {
    Block* next;
    void* free_items;  // each free item holds the next free one in its first bytes
    size_t in_use;
};

namespace {

constexpr size_t kAlign = alignof(std::max_align_t);

constexpr size_t RoundUp(size_t n) {
    return (n + kAlign - 1) / kAlign * kAlign;
}

// Rounded up so that the first item is aligned too: with 8-byte pointers and 16-byte alignment, 24
// becomes 32.
constexpr size_t kHeaderSize = RoundUp(sizeof(void*) * 3);

}  // namespace

// An item is at least a pointer wide, because a free one stores the link to the next.
CUtlMemoryPool::CUtlMemoryPool(size_t item_size, size_t items_per_block)
    : m_nItemSize(RoundUp(item_size < sizeof(void*) ? sizeof(void*) : item_size)),
      m_nItemsPerBlock(items_per_block == 0 ? 1 : items_per_block) {}

CUtlMemoryPool::~CUtlMemoryPool() {
    while (m_pBlocks != nullptr) {
        Block* next = m_pBlocks->next;
        ::operator delete(m_pBlocks, std::align_val_t(kAlign));
        m_pBlocks = next;
    }
    if (m_pSpare != nullptr) {
        ::operator delete(m_pSpare, std::align_val_t(kAlign));
    }
}

CUtlMemoryPool::Block* CUtlMemoryPool::NewBlock() {
    void* area = ::operator new(kHeaderSize + m_nItemsPerBlock * m_nItemSize,
                                std::align_val_t(kAlign), std::nothrow);
    if (area == nullptr) {
        return nullptr;
    }
    Block* block = new (area) Block{nullptr, nullptr, 0};
    unsigned char* items = static_cast<unsigned char*>(area) + kHeaderSize;
    // Filled from the last item down, so the list starts at the lowest address.
    for (size_t i = m_nItemsPerBlock; i > 0; --i) {
        void* item = items + (i - 1) * m_nItemSize;
        *static_cast<void**>(item) = block->free_items;
        block->free_items = item;
    }
    return block;
}

// The remainder test turns down an address inside a block that is not the start of an item.
bool CUtlMemoryPool::Holds(const Block* block, const void* item) const {
    const auto start = reinterpret_cast<uintptr_t>(block) + kHeaderSize;
    const auto at = reinterpret_cast<uintptr_t>(item);
    return at >= start && at < start + m_nItemsPerBlock * m_nItemSize &&
           (at - start) % m_nItemSize == 0;
}

void* CUtlMemoryPool::Alloc() {
    CUtlSemaphore guard(this);
    Block* block = m_pBlocks;
    while (block != nullptr && block->free_items == nullptr) {
        block = block->next;
    }
    if (block == nullptr) {
        // A spare needs no rebuilding: all its items were given back, so its free list is
        // complete.
        block = m_pSpare != nullptr ? m_pSpare : NewBlock();
        if (block == nullptr) {
            return nullptr;
        }
        m_pSpare = nullptr;
        block->next = m_pBlocks;
        m_pBlocks = block;
    }
    void* item = block->free_items;
    block->free_items = *static_cast<void**>(item);
    ++block->in_use;
    return item;
}

void CUtlMemoryPool::Free(void* item) {
    if (item == nullptr) {
        return;
    }
    CUtlSemaphore guard(this);
    // Points at the link that leads to the block, so the head and a later block are unlinked the
    // same way.
    Block** link = &m_pBlocks;
    while (*link != nullptr && !Holds(*link, item)) {
        link = &(*link)->next;
    }
    Block* block = *link;
    if (block == nullptr || block->in_use == 0) {
        return;
    }
    *static_cast<void**>(item) = block->free_items;
    block->free_items = item;
    if (--block->in_use > 0) {
        return;
    }
    *link = block->next;
    if (m_pSpare == nullptr) {
        block->next = nullptr;
        m_pSpare = block;
    } else {
        ::operator delete(block, std::align_val_t(kAlign));
    }
}

size_t CUtlMemoryPool::GetBlockCount() {
    CUtlSemaphore guard(this);
    size_t count = 0;
    for (const Block* b = m_pBlocks; b != nullptr; b = b->next) {
        ++count;
    }
    return count;
}

bool CUtlMemoryPool::HasSpare() {
    CUtlSemaphore guard(this);
    return m_pSpare != nullptr;
}
