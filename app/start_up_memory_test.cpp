#include "app/start_up_memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <limits>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TABULON_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TABULON_TEST_SANITIZED 1
#endif
#endif

namespace {

// More than any address space holds: the allocation fails at once.
constexpr size_t kTooMuch = std::numeric_limits<size_t>::max() / 4;

// kTooMuch as the program sees a size it reads: at run time.  A size known
// when compiling is refused by a compiler that checks an array's size.
size_t TooMuchAtRunTime() {
    volatile size_t size = kTooMuch;
    return size;
}

// Where a nothrow allocation puts its result, so that it is made.
char* volatile g_nothrow_result = nullptr;

// True when an allocation of kTooMuch throws on the calling thread.
bool AllocationThrows() {
    try {
        void* p = ::operator new(kTooMuch);
        ::operator delete(p);
        return false;
    } catch (const std::bad_alloc&) {
        return true;
    }
}

class StartUpMemoryTest : public testing::Test {
protected:
    void SetUp() override {
#if defined(TABULON_TEST_SANITIZED)
        // A sanitizer's allocator reports such a size itself.
        GTEST_SKIP() << "the sanitizer allocator stops an impossible size itself";
#endif
    }
};

TEST_F(StartUpMemoryTest, AFailureOnTheGuardedThreadIsTheFatalError) {
    // The report line and the banner go to standard output, moved to
    // standard error here for the death test to read.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            const CStartUpMemoryGuard guard;
            (void)AllocationThrows();
        },
        testing::ExitedWithCode(70),
        "^AllocErr PowerUpSystem:0:Unknown\n\n-+\nfatalError Called\n-+\n$");
    // Also where the caller asked for no exception.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            const CStartUpMemoryGuard guard;
            g_nothrow_result = new (std::nothrow) char[TooMuchAtRunTime()];
        },
        testing::ExitedWithCode(70), "fatalError Called");
}

TEST_F(StartUpMemoryTest, OtherThreadsAndTheTimeAfterStillThrow) {
    {
        const CStartUpMemoryGuard guard;
        bool thrown = false;
        std::thread other([&thrown] { thrown = AllocationThrows(); });
        other.join();
        EXPECT_TRUE(thrown);
    }
    EXPECT_TRUE(AllocationThrows());
    EXPECT_EQ(std::get_new_handler(), nullptr);
}

}  // namespace
