/*
 * Follows block counts and the spare through a pool of two items per block, then checks that the
 * framework's pools fit their records.
 */
#include "foundation/framework/memory_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/framework/task_msg.h"
#include "foundation/framework/task_timers.h"

namespace {

TEST(MemoryPoolTest, HandsOutBlocksOfItemsAndKeepsOneSpare) {
    CUtlMemoryPool pool(24, 2);
    EXPECT_EQ(pool.GetItemSize() % alignof(std::max_align_t), 0u);
    EXPECT_EQ(pool.GetBlockCount(), 0u);
    std::vector<void*> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(pool.Alloc());
        ASSERT_NE(items.back(), nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(items.back()) % alignof(std::max_align_t), 0u);
    }
    EXPECT_EQ(std::set<void*>(items.begin(), items.end()).size(), 5u);
    // Five items at two per block fill two blocks and start a third.
    EXPECT_EQ(pool.GetBlockCount(), 3u);

    int local = 0;
    pool.Free(&local);  // not of this pool: ignored
    pool.Free(nullptr);
    // items[4] is alone in the third block, so giving it back empties that block.
    pool.Free(items[4]);  // its block is empty now: the spare
    EXPECT_EQ(pool.GetBlockCount(), 2u);
    EXPECT_TRUE(pool.HasSpare());
    // Free puts an item at the head of its block's list, so the same address comes out again.
    EXPECT_EQ(pool.Alloc(), items[4]);  // the spare comes back first
    EXPECT_FALSE(pool.HasSpare());

    for (void* item : items) {
        pool.Free(item);
    }
    // The first block to empty becomes the spare, and the other two are freed as they empty.
    EXPECT_EQ(pool.GetBlockCount(), 0u);
    EXPECT_TRUE(pool.HasSpare());  // one block kept, the others freed
    void* again = pool.Alloc();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(pool.GetBlockCount(), 1u);
    pool.Free(again);
}

TEST(MemoryPoolTest, TheFrameworkPoolsHoldTheirRecords) {
    EXPECT_GE(FrmTimerPool().GetItemSize(), sizeof(CFrmTaskTimers::CfrmCycTimer));
    EXPECT_GE(FrmTimerPool().GetItemSize(), 36u);
    EXPECT_GE(FrmSparePool().GetItemSize(), 20u);
    EXPECT_GE(FrmMsgPool().GetItemSize(), sizeof(FrmTaskMsg_t));
    EXPECT_GE(FrmMsgPool().GetItemSize(), 148u);
}

}  // namespace
