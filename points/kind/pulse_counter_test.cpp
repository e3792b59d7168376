// The arithmetic of the pulse counter between counts and totals, and its
// entries, with the guards against a divisor or index from a record that
// lies outside its range.
#include "points/kind/pulse_counter.h"

#include <gtest/gtest.h>

namespace {

TEST(PulseCounterTest, CountsAndTotals) {
    struct Case {
        int32_t divisor;
        uint64_t total;
        int32_t count_of_total;
        int32_t count;
        uint64_t total_of_count;
    } cases[] = {
        {10, 95, 9, 7, 70},
        {1, 0xFFFFFFFFull, -1, -1, uint64_t(-1)},
        {3, 0x300000000ull, 0, 0x7FFFFFFF, 0x17FFFFFFDull},
        // A divisor below 1 counts as 1: nothing divides by zero.
        {0, 12, 12, 5, 5},
        {-4, 12, 12, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divisor);
        CPulseCounter counter;
        counter.GetPiCom().divisor = c.divisor;
        EXPECT_EQ(counter.IsDivisorValid(), c.divisor >= 1);
        EXPECT_EQ(counter.CountOfTotal(c.total), c.count_of_total);
        EXPECT_EQ(counter.TotalOfCount(c.count), c.total_of_count);
    }
}

TEST(PulseCounterTest, RefreshTotalIsA32BitProduct) {
    CPulseCounter counter;
    counter.GetPiCom().divisor = 0x10000;
    counter.SetCount(0x30001);
    EXPECT_EQ(counter.RefreshTotal(), 0x10000u);
}

TEST(PulseCounterTest, EntriesStayInsideTheirTableWhateverTheIndex) {
    for (int32_t index : {-5, 9}) {
        SCOPED_TRACE(index);
        CPulseCounter counter;
        counter.SetCount(3);
        counter.GetIndex() = index;
        EXPECT_FALSE(counter.IsIndexValid());
        counter.CheckEntryTime(0);
        counter.CloseEntry(100);
        const int32_t written = index < 0 ? 0 : 3;
        EXPECT_TRUE(counter.GetEntries()[written] == (PulseData_t{100, 3}));
        EXPECT_EQ(counter.GetIndex(), (written + 1) % 4);
    }
}

}  // namespace
