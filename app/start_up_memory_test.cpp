#include "app/start_up_memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <new>
#include <string>
#include <thread>

#include "foundation/base/error_report.h"
#include "foundation/base/raw_memory.h"
#include "foundation/base/run_notes.h"
#include "foundation/containers/obj_array.h"
#include "foundation/containers/var_buf.h"
#include "tests/support/sanitizer_build.h"

#if defined(__linux__)
#include <sys/resource.h>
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

// Where an allocation puts its result, so that it is made.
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

// True when the attempt says it threw on a thread beside a guarded one.
bool ThrowsBesideTheGuard(bool (*attempt)()) {
    const CStartUpMemoryGuard guard;
    bool thrown = false;
    std::thread other([&thrown, attempt] { thrown = attempt(); });
    other.join();
    return thrown;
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

// The end says why: the memory, while the model was built.
void SayEndCause(int /*status*/) {
    const std::string line = run_notes::EndCause().why + "\n";
    (void)write(2, line.data(), line.size());
}

TEST_F(StartUpMemoryTest, TheFatalErrorSaysThatTheMemoryRanOut) {
    EXPECT_EXIT(
        {
            SetImmediateEndSayer(SayEndCause);
            const CStartUpMemoryGuard guard;
            (void)AllocationThrows();
        },
        testing::ExitedWithCode(70), "^the memory ran out while the model was built\n$");
}

// The reliefs' calls, and what they say.
std::atomic<int> g_relief_calls{0};

bool ReliefOnce() {
    (void)write(2, "relief\n", 7);
    return ++g_relief_calls == 1;
}

TEST_F(StartUpMemoryTest, OtherThreadsAndTheTimeAfterStillThrow) {
    g_relief_calls = 0;
    SetStartUpMemoryRelief(ReliefOnce);
    EXPECT_TRUE(ThrowsBesideTheGuard(AllocationThrows));
    EXPECT_TRUE(AllocationThrows());
    EXPECT_EQ(std::get_new_handler(), nullptr);
    // Only the guarded thread asks the relief.
    EXPECT_EQ(g_relief_calls, 0);
    SetStartUpMemoryRelief(nullptr);
}

// The relief is asked before the fatal path; each time it gives memory back
// the allocation is tried again, and once it has none the fatal path follows.
TEST_F(StartUpMemoryTest, TheReliefIsAskedBeforeTheFatalError) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            g_relief_calls = 0;
            SetStartUpMemoryRelief(ReliefOnce);
            const CStartUpMemoryGuard guard;
            (void)AllocationThrows();
        },
        testing::ExitedWithCode(70),
        "^relief\nrelief\nAllocErr PowerUpSystem:0:Unknown\n\n-+\nfatalError Called\n");
}

// An element so large that no count of them can be sized: an array of them
// never has its storage.
struct Huge {
    char bytes[size_t{1} << 40];
};

// True when growing a controller array and a controller buffer past what
// can be had throws on the calling thread, each left as it was.
bool ContainersThrow() {
    CUtlObjArray<Huge> array;
    CUtlVarBuf buffer(16);
    buffer.Append("ab", 2);
    int thrown = 0;
    try {
        array.SetSize(1 << 24);
    } catch (const std::bad_alloc&) {
        thrown += array.GetSize() == 0 ? 1 : 0;
    }
    try {
        (void)buffer.Extend(TooMuchAtRunTime());
    } catch (const std::bad_alloc&) {
        thrown += buffer.GetLength() == 2 && buffer.GetData()[1] == 'b' ? 1 : 0;
    }
    return thrown == 2;
}

// Once the guard has started, the controller's own containers hand their
// failure over on every other thread, and on every thread once it ended: the
// work that asked ends as it does for the standard containers.  On the
// guarded thread the build's failure stays the fatal error.
TEST_F(StartUpMemoryTest, ContainersHandTheirFailureOverOffTheGuardedThread) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            const CStartUpMemoryGuard guard;
            CUtlObjArray<Huge> array;
            array.SetSize(1 << 24);
        },
        testing::ExitedWithCode(70), "fatalError Called");
    EXPECT_TRUE(ThrowsBesideTheGuard(ContainersThrow));
    EXPECT_TRUE(ContainersThrow());
    SetRawMemoryRunOutHook(nullptr);
}

#if defined(__linux__)
// Memory held beside the start, given back by the relief, lets the start go
// on: under an address-space limit that a held block fills, an allocation
// that fails at first is made once the relief frees the block.
char* g_held = nullptr;

bool FreeTheHeldBlock() {
    delete[] g_held;
    g_held = nullptr;
    return ++g_relief_calls == 1;
}

// The address space the process holds now, in bytes (0 when unknown).
size_t AddressSpaceInUse() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm != nullptr) {
        if (std::fscanf(statm, "%lu", &pages) != 1) {
            pages = 0;
        }
        std::fclose(statm);
    }
    return static_cast<size_t>(pages) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Limits the address space to what the process holds now and that many
// bytes more.
bool LimitAddressSpaceTo(size_t more) {
    const size_t in_use = AddressSpaceInUse();
    rlimit limit;
    limit.rlim_cur = in_use + more;
    limit.rlim_max = RLIM_INFINITY;
    return in_use > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
}

// The controller's arrays ask it as operator new does.
TEST_F(StartUpMemoryTest, MemoryTheReliefGivesBackServesTheStart) {
    constexpr size_t kBlock = size_t{64} << 20;
    for (const bool array : {false, true}) {
        EXPECT_EXIT(
            {
                g_relief_calls = 0;
                g_held = new char[kBlock];
                g_held[0] = 1;
                if (!LimitAddressSpaceTo(kBlock / 2)) {
                    _exit(3);
                }
                SetStartUpMemoryRelief(FreeTheHeldBlock);
                const CStartUpMemoryGuard guard;
                if (array) {
                    CUtlObjArray<char> made;
                    made.SetSize(static_cast<int32_t>(kBlock));
                    made[static_cast<int32_t>(kBlock) - 1] = 1;
                    g_nothrow_result = &made[0];
                } else {
                    // Kept where the compiler cannot see it go unused, so
                    // that it is made (an allocation never read may be left
                    // out).
                    g_nothrow_result = new char[kBlock];
                    g_nothrow_result[kBlock - 1] = 1;
                }
                _exit(g_held == nullptr && g_relief_calls == 1 ? 0 : 4);
            },
            testing::ExitedWithCode(0), "")
            << (array ? "an array" : "operator new");
    }
}
#endif

}  // namespace
