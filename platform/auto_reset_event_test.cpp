#include "platform/auto_reset_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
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

// The waiter destroys the event as soon as it sees the setter's step: the
// set must be over by then (the sanitizer run checks it).
TEST(AutoResetEventTest, AWaiterMayDestroyTheEventOnceItSeesTheStep) {
    for (int i = 0; i < 200; ++i) {
        auto event = std::make_unique<platform::AutoResetEvent>();
        std::atomic<bool> done{false};
        platform::AutoResetEvent* raw = event.get();
        std::thread setter([&] { raw->SetAfter([&] { done = true; }); });
        while (!done.load()) {
            std::this_thread::yield();
        }
        event.reset();
        setter.join();
    }
}

}  // namespace
