#include "foundation/base/raw_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "tests/support/sanitizer_build.h"

namespace {

// No block of this size can be had; the handler is asked each time.
constexpr size_t kNever = SIZE_MAX / 2;

int g_asked = 0;

// Lets the block be tried once more, then gives up as operator new's
// handlers do.
void GivesUpTheSecondTime() {
    if (++g_asked == 2) {
        throw std::bad_alloc();
    }
}

class RawMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(TABULON_TEST_SANITIZED)
        GTEST_SKIP() << "the sanitizer allocator stops an impossible size itself";
#endif
        g_asked = 0;
        previous_ = std::set_new_handler(GivesUpTheSecondTime);
    }
    void TearDown() override {
        std::set_new_handler(previous_);
    }

    std::new_handler previous_ = nullptr;
};

TEST_F(RawMemoryTest, ABlockThatCannotBeHadAsksTheHandlerUntilItGivesUp) {
    EXPECT_EQ(AllocateRawBlock(kNever), nullptr);
    EXPECT_EQ(g_asked, 2);

    g_asked = 0;
    void* block = AllocateRawBlock(16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(g_asked, 0);
    EXPECT_EQ(ResizeRawBlock(block, kNever), nullptr);  // the block stays
    EXPECT_EQ(g_asked, 2);
    block = ResizeRawBlock(block, 64);
    ASSERT_NE(block, nullptr);
    std::free(block);
}

TEST_F(RawMemoryTest, WithoutAHandlerTheFailureIsTheCallers) {
    std::set_new_handler(nullptr);
    EXPECT_EQ(AllocateRawBlock(kNever), nullptr);
    EXPECT_EQ(g_asked, 0);
}

}  // namespace
