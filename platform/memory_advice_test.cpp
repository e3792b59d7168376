#include "platform/memory_advice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/sanitizer_build.h"

namespace {

// A block of several large pages, from malloc as the program's are.
constexpr size_t kSize = size_t{9} << 20;
using Block = std::unique_ptr<unsigned char, decltype(&std::free)>;

Block MakeBlock() {
    return Block(static_cast<unsigned char*>(std::malloc(kSize)), &std::free);
}

TEST(MemoryAdviceTest, AdviceLeavesWhatTheBlockHolds) {
    // A block of several large pages, its first part written: readying and
    // advising it (whole, in pieces not on page bounds, or nothing of it)
    // keeps every byte written, and the rest can be written after.
    const Block block = MakeBlock();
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

TEST(MemoryAdviceTest, GivingBackKeepsWhatLiesOutsideTheWholeLargePages) {
    // The bytes before the first whole large page and after the last one
    // stay; the block can be written again and freed as usual.
    const Block block = MakeBlock();
    ASSERT_NE(block, nullptr);
    unsigned char* const bytes = block.get();
    std::memset(bytes, 0x11, kSize);
    constexpr size_t kLarge = size_t{2} << 20;
    const auto start = reinterpret_cast<uintptr_t>(bytes + 1);
    const size_t before = (kLarge - start % kLarge) % kLarge;  // to the first whole page
    platform::GiveBack(bytes + 1, kSize - 2);
    platform::GiveBack(nullptr, kSize);
    platform::GiveBack(bytes, 100);
    EXPECT_EQ(bytes[0], 0x11);
    for (size_t i = 0; i <= before; ++i) {
        ASSERT_EQ(bytes[i], 0x11) << i;
    }
    EXPECT_EQ(bytes[kSize - 1], 0x11);
    std::memset(bytes, 0x22, kSize);
    EXPECT_EQ(bytes[kSize / 2], 0x22);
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

TEST(MemoryAdviceDeathTest, AProcessEndingWhileTheHeapGrowsLargeEndsAtOnce) {
    // As a fatal error in the middle of a large load ends the process.
    EXPECT_EXIT(
        {
            const platform::LargeHeapGrowth growth(size_t{64} << 20);
            platform::HeapGrown();
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

#if defined(__linux__) && !defined(TABULON_TEST_SANITIZED)
// The mappings of this process that share a byte with [from, to).
int MappingsOver(uintptr_t from, uintptr_t to) {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    std::string line;
    while (std::getline(maps, line)) {
        const size_t dash = line.find('-');
        const uintptr_t start = std::strtoull(line.c_str(), nullptr, 16);
        const uintptr_t end = std::strtoull(line.c_str() + dash + 1, nullptr, 16);
        count += start < to && end > from ? 1 : 0;
    }
    return count;
}

// A block mapped by itself stays one mapping once advised, its growth
// after (a part of it advised again, as a growing buffer does) too: a
// mapping cut in parts could not grow in place, and realloc would copy it,
// holding the old block beside the new one.
TEST(MemoryAdviceTest, AnAdvisedBlockStaysOneMappingThatGrowsInPlace) {
    constexpr size_t kLarge = size_t{64} << 20;
    auto* block = static_cast<unsigned char*>(std::malloc(kLarge));
    ASSERT_NE(block, nullptr);
    const auto at = [](const unsigned char* b) { return reinterpret_cast<uintptr_t>(b); };
    platform::AdviseFilledWhole(block, kLarge);
    EXPECT_EQ(MappingsOver(at(block), at(block) + kLarge), 1);
    auto* grown = static_cast<unsigned char*>(std::realloc(block, 2 * kLarge));
    ASSERT_NE(grown, nullptr);
    platform::AdviseFilledWhole(grown + kLarge, kLarge);
    EXPECT_EQ(MappingsOver(at(grown), at(grown) + 2 * kLarge), 1);
    std::free(grown);
}
#endif

}  // namespace
