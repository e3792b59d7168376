#include "platform/memory_advice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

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

TEST(MemoryAdviceTest, BlocksMadeWhileTheHeapGrowsLargeKeepWhatTheyHold) {
    // Many small blocks (more than the growth asked for), made inside two
    // nested growths and after them, each filled and checked at the end.
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    auto make = [&](size_t count) {
        for (size_t i = 0; i < count; ++i) {
            blocks.push_back(std::make_unique<unsigned char[]>(1000));
            std::memset(blocks.back().get(), static_cast<int>(blocks.size() % 251), 1000);
            platform::HeapGrown();
        }
    };
    {
        const platform::LargeHeapGrowth outer(size_t{4} << 20);
        make(3000);
        {
            const platform::LargeHeapGrowth inner(size_t{8} << 20);
            make(6000);
        }
        make(3000);
    }
    make(1000);
    for (size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_EQ(blocks[i][0], static_cast<unsigned char>((i + 1) % 251)) << i;
        ASSERT_EQ(blocks[i][999], static_cast<unsigned char>((i + 1) % 251)) << i;
    }
}

}  // namespace
