#include "platform/auto_reset_event.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/this_thread.h"

namespace {

TEST(AutoResetEventTest, KeepsOneSetAndResetsOnWait) {
    platform::AutoResetEvent event;
    EXPECT_FALSE(event.Wait(0));  // initially unsignalled
    event.Set();
    event.Set();  // two sets before a wait count once
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(5));
}

TEST(AutoResetEventTest, WakesAWaiterOnAnotherThread) {
    platform::AutoResetEvent event;
    uint32_t waiter_id = 0;
    std::thread waiter([&] {
        waiter_id = platform::CurrentThreadId();
        EXPECT_TRUE(event.Wait(-1));
    });
    event.Set();
    waiter.join();
    EXPECT_NE(waiter_id, 0u);
    EXPECT_NE(waiter_id, platform::CurrentThreadId());
}

}  // namespace
