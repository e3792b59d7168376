/*
 * Tests the re-entrant lock, the scoped guards and the slot table. Exclusion is probed from a
 * second thread, since the holder's own thread would simply enter again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/framework/frm_lock.h"
#include "foundation/framework/semaphore.h"
#include "foundation/framework/slot_lock.h"

namespace {

TEST(FrmLockTest, ReentrantAndExclusive) {
    CFrmLock lock;
    ASSERT_TRUE(lock.lock());
    ASSERT_TRUE(lock.lock());  // the holder may enter again
    std::atomic<bool> entered{false};
    std::thread other([&] {
        lock.lock();
        entered = true;
        lock.unlock();
    });
    // The pause gives the other thread time to try. A slow start cannot fail the test, because the
    // flag then stays false as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(entered.load());
    // Two entries need two leaves: after this one the section is still held, and only the second
    // lets the other thread in.
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(entered.load());
    lock.unlock();
    other.join();
    EXPECT_TRUE(entered.load());
}

TEST(FrmLockTest, ReleasedLockAnswersFalse) {
    CFrmLock lock;
    lock.Release();
    EXPECT_FALSE(lock.lock());
    lock.unlock();  // nothing to leave, no effect
}

TEST(SemaphoreTest, NullHoldsNothingAndScopeReleases) {
    { CUtlSemaphore none(static_cast<CFrmAbstObject*>(nullptr)); }
    { CUtlSemaphore none(static_cast<CFrmLock*>(nullptr)); }
    CFrmAbstObject object;
    { CUtlSemaphore guard(&object); }  // released at scope end
    std::atomic<bool> got{false};
    // Had the guard above kept the object's lock, this thread would block and the join would not
    // return.
    std::thread other([&] {
        CUtlSemaphore g(&object);
        got = true;
    });
    other.join();
    EXPECT_TRUE(got.load());
}

CFrmLock g_other_lock;
CFrmLock* NoLock(CFrmAbstObject*) {
    return nullptr;
}
CFrmLock* OtherLock(CFrmAbstObject*) {
    return &g_other_lock;
}

TEST(SemaphoreTest, PointSemaphoreUsesInstalledAccessor) {
    CFrmAbstObject object;
    CPDPRObjSem::SetLockAccessor(&OtherLock);
    {
        // The guard holds g_other_lock here, so a thread locking the object itself gets through.
        CPDPRObjSem guard(&object);
        std::atomic<bool> got{false};
        std::thread t([&] {
            CUtlSemaphore g(&object);  // the object's own lock is free
            got = true;
        });
        t.join();
        EXPECT_TRUE(got.load());
    }
    CPDPRObjSem::SetLockAccessor(&NoLock);
    { CPDPRObjSem guard(&object); }
    // The accessor is shared by the whole process, so null puts the default back for later tests.
    CPDPRObjSem::SetLockAccessor(nullptr);
}

TEST(SlotLockTest, SixteenSlotsThenFull) {
    uint32_t slots[16];
    for (uint32_t i = 0; i < 16; ++i) {
        ASSERT_EQ(SlotLockCreate(&slots[i]), 0);
        EXPECT_EQ(slots[i], i);
    }
    uint32_t extra = 99;
    EXPECT_EQ(SlotLockCreate(&extra), 1);
    EXPECT_EQ(SlotLockDelete(16), 1);
    EXPECT_EQ(SlotLockEnter(16), 1);
    EXPECT_EQ(SlotLockEnter(3), 0);
    EXPECT_EQ(SlotLockLeave(3), 0);
    EXPECT_EQ(SlotLockDelete(3), 0);
    EXPECT_EQ(SlotLockDelete(3), 1);
    EXPECT_EQ(SlotLockEnter(3), 1);
    EXPECT_EQ(SlotLockCreate(&extra), 0);
    // Create takes the lowest free index, here the 3 just deleted, so the loop below can delete
    // all sixteen.
    EXPECT_EQ(extra, 3u);
    for (uint32_t s : slots) {
        EXPECT_EQ(SlotLockDelete(s), 0);
    }
}

}  // namespace
