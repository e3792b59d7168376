#include "platform/memory_advice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

TEST(MemoryAdviceTest, AdviceLeavesWhatTheBlockHolds) {
    // A block of several large pages, its first part written: readying and
    // advising it (whole, in pieces not on page bounds, or nothing of it)
    // keeps every byte written, and the rest can be written after.
    constexpr size_t kSize = size_t{9} << 20;
    std::unique_ptr<unsigned char, decltype(&std::free)> block(
        static_cast<unsigned char*>(std::malloc(kSize)), &std::free);
    ASSERT_NE(block, nullptr);
    unsigned char* const bytes = block.get();
    constexpr size_t kWritten = (size_t{3} << 20) + 12345;
    for (size_t i = 0; i < kWritten; ++i) {
        bytes[i] = static_cast<unsigned char>(i % 253 + 1);
    }
    platform::AdviseFilledWhole(bytes + kWritten, kSize - kWritten);
    platform::ReadyForWriting(bytes + 1, 5000);
    platform::ReadyForWriting(bytes + 7, kSize - 7);
    platform::ReadyForWriting(bytes, 0);
    platform::ReadyForWriting(nullptr, kSize);
    platform::AdviseFilledWhole(nullptr, kSize);
    for (size_t i = 0; i < kWritten; ++i) {
        ASSERT_EQ(bytes[i], static_cast<unsigned char>(i % 253 + 1)) << i;
    }
    std::memset(bytes + kWritten, 0x5A, kSize - kWritten);
    EXPECT_EQ(bytes[kSize - 1], 0x5A);
}

}  // namespace
