/*
 * Takes one pair array through appends, removals, refused removals, clearing and reuse, checking
 * keys and values separately so that a change to just one of them shows. Each stage builds on the
 * sizes the previous one left: 40 entries, then 38, then none.
 */
#include "foundation/containers/int_pair_array.h"

#include <gtest/gtest.h>

#include "foundation/containers/array_test_support.h"

namespace {

using containers_test::Printed;
using containers_test::ReportLine;

void ExpectPairs(const CIntPairArray& pairs, std::initializer_list<std::pair<int, int>> expected) {
    // Both lengths are asserted before any element is read, because operator[] ends the process on
    // a bad index.
    ASSERT_EQ(pairs.GetKeys().GetSize(), static_cast<int32_t>(expected.size()));
    ASSERT_EQ(pairs.GetValues().GetSize(), static_cast<int32_t>(expected.size()));
    int32_t k = 0;
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(pairs.GetKeys()[k], key);
        EXPECT_EQ(pairs.GetValues()[k], value);
        ++k;
    }
}

TEST(IntPairArrayTest, BothArraysStayTheSameLength) {
    CIntPairArray pairs;
    EXPECT_EQ(pairs.GetSize(), 0);
    for (int k = 0; k < 40; ++k) {
        EXPECT_EQ(pairs.Add(100 + k, k), k);
    }
    EXPECT_EQ(pairs.GetKeys().GetCapacity(), 64);
    EXPECT_EQ(pairs.GetValues().GetCapacity(), 64);

    EXPECT_EQ(pairs.RemoveAt(0), 1);
    // After the first removal 39 entries remain, so 38 is the last index and the entry with value
    // 39 goes.
    EXPECT_EQ(pairs.RemoveAt(38), 1);
    EXPECT_EQ(pairs.GetSize(), 38);
    EXPECT_EQ(pairs.GetKeys().Find(101, 0), 0);
    EXPECT_EQ(pairs.GetValues()[0], 1);
    EXPECT_EQ(pairs.GetValues()[37], 38);

    // 38 was valid a moment ago and is now the count, the first index past the end.
    for (int bad : {-1, 38, 1000}) {
        const std::string out = Printed([&] { EXPECT_EQ(pairs.RemoveAt(bad), 0); });
        // Only the keys report: the values are not touched.
        EXPECT_EQ(out, ReportLine("IndexErr CIntArray::RemoveAt", bad));
        EXPECT_EQ(pairs.GetKeys().GetSize(), 38);
        EXPECT_EQ(pairs.GetValues().GetSize(), 38);
    }

    pairs.RemoveAll();
    ExpectPairs(pairs, {});
    EXPECT_EQ(pairs.GetKeys().GetCapacity(), 0);
    EXPECT_EQ(pairs.GetValues().GetCapacity(), 0);
    EXPECT_EQ(pairs.Add(5, 6), 0);
    ExpectPairs(pairs, {{5, 6}});
}

}  // namespace
