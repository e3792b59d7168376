/*
 * Exercises the growable byte buffer through its public calls: appending, reserving and
 * committing, copying, resetting and releasing. The growth tests compare the capacity with the
 * step formula and the content with a separately kept copy of the bytes. Later tests follow the
 * used length and the block through Extend and Commit, and through Release, after which the caller
 * owns the block and the buffer starts again from nothing. Requests that cannot be met are
 * expected to end the process.
 */
#include "foundation/containers/var_buf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/containers/array_test_support.h"

namespace {

TEST(VarBufTest, GrowsInWholeSteps) {
    struct Case {
        size_t step;
        std::vector<size_t> appends;
        size_t capacity;
    };
    // The capacity is the one left after the last append. With step 0 taken as 1, three bytes give
    // 1 x ((3 + 1) / 1 + 1) = 5.
    const Case cases[] = {
        {16384, {16384}, 16384},     // fits exactly
        {16384, {16384, 1}, 32768},  // 16384 x ((16385 + 1) / 16384 + 1)
        {16384, {16385}, 32768},
        {16384, {16383, 0}, 16384},
        {4096, {8191}, 12288},   // 4096 x (8192 / 4096 + 1)
        {10, {10, 10, 10}, 30},  // 10, then 10 x (21 / 10 + 1), then fits
        {0, {3}, 5},             // a step of 0 is taken as 1
    };
    for (const Case& c : cases) {
        CUtlVarBuf buf(c.step);
        std::string expected;
        for (size_t n : c.appends) {
            // The fill letter depends on the offset, so pieces differ: three appends of 10 use a,
            // k and u. A piece written at the wrong place would show.
            const std::string bytes(n, static_cast<char>('a' + expected.size() % 26));
            buf.Append(bytes.data(), n);
            expected += bytes;
        }
        EXPECT_EQ(buf.GetCapacity(), c.capacity) << c.step;
        // Stops the test on a mismatch, since the comparison below reads that many bytes from the
        // buffer.
        ASSERT_EQ(buf.GetLength(), expected.size());
        EXPECT_EQ(std::memcmp(buf.GetData(), expected.data(), expected.size()), 0);
    }
}

TEST(VarBufTest, ResetAndCopy) {
    CUtlVarBuf buf(8);
    buf.Append("0123456789", 10);
    EXPECT_EQ(buf.GetCapacity(), 16u);

    CUtlVarBuf copy(100);
    // Assignment takes over the capacity as well, so the target shrinks from 100 bytes to 16, and
    // its later growth goes by the step of 8.
    copy = buf;
    EXPECT_EQ(copy.GetCapacity(), 16u);
    EXPECT_EQ(copy.GetStep(), 8u);
    ASSERT_EQ(copy.GetLength(), 10u);
    EXPECT_EQ(std::memcmp(copy.GetData(), "0123456789", 10), 0);
    // Self-assignment has to leave the buffer as it is.
    const CUtlVarBuf& same = copy;
    copy = same;
    EXPECT_EQ(copy.GetLength(), 10u);
    const CUtlVarBuf constructed(buf);
    EXPECT_EQ(std::memcmp(constructed.GetData(), "0123456789", 10), 0);

    buf.Reset();
    EXPECT_EQ(buf.GetLength(), 0u);
    EXPECT_EQ(buf.GetCapacity(), 8u);
    buf.Append("ab", 2);
    EXPECT_EQ(std::memcmp(buf.GetData(), "ab", 2), 0);
    // The length is looked at before the pointer, so null is accepted with 0 bytes; with 4 bytes
    // it is fatal.
    buf.Append(nullptr, 0);  // nothing to append
    EXPECT_EQ(buf.GetLength(), 2u);
}

TEST(VarBufTest, ExtendMakesRoomAsAppendGrowsAndCommitCountsIt) {
    CUtlVarBuf buf(4096);
    buf.Append("ab", 2);
    uint8_t* room = buf.Extend(8191);  // 4096 x ((2 + 8191 + 1) / 4096 + 1)
    EXPECT_EQ(buf.GetCapacity(), 12288u);
    EXPECT_EQ(buf.GetLength(), 2u);
    ASSERT_EQ(room, buf.GetData() + 2);
    std::memcpy(room, "cd", 2);
    buf.Commit(2);
    EXPECT_EQ(buf.Extend(0), buf.GetData() + 4);  // room enough: nothing moves
    EXPECT_EQ(buf.GetCapacity(), 12288u);
    ASSERT_EQ(buf.GetLength(), 4u);
    EXPECT_EQ(std::memcmp(buf.GetData(), "abcd", 4), 0);
}

TEST(VarBufDeathTest, SizesNoBlockCanHaveAreFatal) {
    CUtlVarBuf buf(16);
    buf.Append("x", 1);
    // With 1 byte used, adding the largest size_t would wrap to 0 and seem to fit. Extend refuses
    // it before anything is copied.
    EXPECT_FATAL_EXIT(buf.Append("x", static_cast<size_t>(-1)));
    EXPECT_FATAL_EXIT(buf.Append(nullptr, 4));
    EXPECT_FATAL_EXIT(buf.Extend(static_cast<size_t>(-1)));
    EXPECT_FATAL_EXIT(buf.Commit(16));  // one byte more than the block holds
}

}  // namespace

TEST(VarBufTest, ReleaseHandsOverTheBlockAndStartsAnew) {
    CUtlVarBuf buf(4);
    // The null answer leaves the first block with the buffer, so nothing is handed over to be
    // freed.
    EXPECT_EQ(buf.Release(), nullptr);  // nothing used
    buf.Append("0123456789", 10);
    uint8_t* block = buf.Release();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "0123456789", 10), 0);
    std::free(block);
    EXPECT_EQ(buf.GetLength(), 0u);
    EXPECT_EQ(buf.GetCapacity(), 0u);
    // Starts from capacity 0 and no block: 4 x ((2 + 1) / 4 + 1) = 4 bytes are allocated, as the
    // step survives Release.
    buf.Append("ab", 2);
    ASSERT_EQ(buf.GetLength(), 2u);
    EXPECT_EQ(std::memcmp(buf.GetData(), "ab", 2), 0);
    const CUtlVarBuf copy(buf);
    EXPECT_EQ(copy.GetLength(), 2u);
    // The capacity is already one step, so only the used count changes.
    buf.Reset();
    EXPECT_EQ(buf.GetCapacity(), 4u);
}
