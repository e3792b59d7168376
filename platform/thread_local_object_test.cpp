#include "platform/thread_local_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_alive{0};

// Counts the objects alive; its storage is on the heap, as a scratch
// vector's would be, so a destructor that ran on freed storage shows.
struct Counted {
    explicit Counted(int n) : values(static_cast<size_t>(n), n) { ++g_alive; }
    ~Counted() {
        EXPECT_FALSE(values.empty());
        values.clear();
        --g_alive;
    }
    std::vector<int> values;
};

TEST(ThreadLocalObjectTest, OneObjectPerThreadKeptUntilTheThreadEnds) {
    static platform::ThreadLocalObject<Counted> slot;
    const int before = g_alive.load();
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    std::atomic<int> good{0};
    for (int t = 1; t <= kThreads; ++t) {
        threads.emplace_back([t, &good] {
            Counted& first = slot.Get(t);
            first.values.push_back(-t);
            // Later calls on the same thread find the same object; the
            // arguments of the first call made it.
            Counted& again = slot.Get(t + 100);
            if (&first == &again && again.values.front() == t && again.values.back() == -t &&
                again.values.size() == static_cast<size_t>(t) + 1) {
                ++good;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(good.load(), kThreads);
    // Each thread's object went with its thread.
    EXPECT_EQ(g_alive.load(), before);
}

TEST(ThreadLocalObjectTest, SlotsOfOneThreadAreApart) {
    static platform::ThreadLocalObject<std::string> a;
    static platform::ThreadLocalObject<std::string> b;
    std::thread([] {
        a.Get() = "first";
        b.Get() = "second";
        EXPECT_EQ(a.Get(), "first");
        EXPECT_EQ(b.Get(), "second");
    }).join();
}

}  // namespace
