/*
 * Pins the text form of the difference-coded series: the expected lines are spelled out with
 * TextBlockWriter, compared with what a saver produces, and loaded into fresh arrays. Times can
 * lose a remainder on the way, so some loaded times are compared with the reduced value and not
 * with the original. The fixture's fatal_calls_ tells the two kinds of failure apart: a plain
 * refusal returns 0 and leaves it unchanged.
 */
#include "points/core/textblock/delta_series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using DeltaSeries = TextBlockTest;

TEST_F(DeltaSeries, DailyEntriesInWholeHours) {
    const DailyData_t entries[kDailyEntries] = {
        {1700000000, 3, 3600, 1800},
        {1700086400, 5, 7200, 900},              // one day later: 24 hours
        {1700091800, 5, 7200, 900},              // 5,400 s later: 1 hour
        {1700086400, INT32_MIN, INT32_MAX, -7},  // 5,400 s earlier: -1 hour
    };
    // Each entry gives four lines: create_time, count, time, max_run_time. Only create_time is
    // divided by 3600. The last count difference, INT32_MIN - 5, does not fit 32 bits, so 2^32 is
    // added and the line reads 2147483643.
    const std::string text = TextBlockWriter()
                                 .Head("D", 0)
                                 .Int(1700000000)
                                 .Int(3)
                                 .Int(3600)
                                 .Int(1800)
                                 .Int(24)
                                 .Int(2)
                                 .Int(3600)
                                 .Int(-900)
                                 .Int(1)
                                 .Int(0)
                                 .Int(0)
                                 .Int(0)
                                 .Int(-1)
                                 .Int(int64_t{INT32_MIN} - 5 + (int64_t{1} << 32))
                                 .Int(int64_t{INT32_MAX} - 7200)
                                 .Int(-907)
                                 .End("D")
                                 .Text();
    EXPECT_EQ(Saved([&](CUtlFFSStream& s) { return SaveDBlock(entries, s); }), text);
    auto stream = Reader(text);
    DailyData_t back[kDailyEntries];
    ASSERT_EQ(LoadDBlock(*stream, back, 4), 1);
    EXPECT_TRUE(back[0] == entries[0]);
    EXPECT_TRUE(back[1] == entries[1]);
    // The reader adds hours to its own previous time, not to the original one, so this entry lands
    // 1800 s short of the saved 1700091800. The next step of -1 hour drops the same 1800 s, which
    // is why the last entry is exact again.
    EXPECT_EQ(back[2].create_time, 1700086400 + 3600);
    EXPECT_EQ(back[3].create_time, 1700086400);  // -1 hour from 1700090000
    // The counters wrap in 32 bits both ways, so they come back exactly.
    EXPECT_EQ(back[3].count, INT32_MIN);
    EXPECT_EQ(back[3].time, INT32_MAX);
    EXPECT_EQ(back[3].max_run_time, -7);
}

TEST_F(DeltaSeries, EntryCountIsTheCallers) {
    const std::string two = TextBlockWriter()
                                .Head("D", 0)
                                .Int(10)
                                .Int(1)
                                .Int(2)
                                .Int(3)
                                .Int(1)
                                .Int(1)
                                .Int(1)
                                .Int(1)
                                .End("D")
                                .Text();
    auto stream = Reader(two);
    // The sevens mark an entry past n = 2; they must survive the load.
    DailyData_t back[kDailyEntries] = {{}, {}, {7, 7, 7, 7}, {}};
    ASSERT_EQ(LoadDBlock(*stream, back, 2), 1);
    EXPECT_TRUE(back[1] == (DailyData_t{3610, 2, 3, 4}));
    EXPECT_TRUE(back[2] == (DailyData_t{7, 7, 7, 7}));
    // The text is the valid one from above, so the 0 can only come from n.
    for (const int32_t n : {-1, 5}) {
        auto refused = Reader(two);
        EXPECT_EQ(LoadDBlock(*refused, back, n), 0) << n;
    }
}

TEST_F(DeltaSeries, PulseEntries) {
    // Whole-hour gaps lose nothing: 7200 s gives 2, equal times give 0 and 3600 s back gives -1.
    const PulseData_t entries[kPulseEntries] = {{1000, 50}, {8200, 60}, {8200, 10}, {4600, 10}};
    const std::string text = TextBlockWriter()
                                 .Head("P", 0)
                                 .Int(1000)
                                 .Int(50)
                                 .Int(2)
                                 .Int(10)
                                 .Int(0)
                                 .Int(-50)
                                 .Int(-1)
                                 .Int(0)
                                 .End("P")
                                 .Text();
    EXPECT_EQ(Saved([&](CUtlFFSStream& s) { return SavePBlock(entries, s); }), text);
    auto stream = Reader(text);
    PulseData_t back[kPulseEntries];
    ASSERT_EQ(LoadPBlock(*stream, back, 4), 1);
    EXPECT_TRUE(back[1] == (PulseData_t{8200, 60}));
    EXPECT_TRUE(back[3] == (PulseData_t{4600, 10}));
}

TEST_F(DeltaSeries, AnalogSamplesInHundredths) {
    // Times are differences in plain seconds, and the middle field is written as it stands: the 0
    // after the 1 stays 0, not -1. From 21.25 to 21.567 is 31.7 hundredths, cut to 31.
    const AiTrendData_t samples[3] = {{600, 1, 21.5f}, {900, 0, 21.25f}, {1200, 1, 21.567f}};
    const std::string text = TextBlockWriter()
                                 .Head("T", 0)
                                 .Int(600)
                                 .Int(1)
                                 .Int(2150)
                                 .Int(300)
                                 .Int(0)
                                 .Int(-25)
                                 .Int(300)
                                 .Int(1)
                                 .Int(31)
                                 .End("T")
                                 .Text();
    EXPECT_EQ(Saved([&](CUtlFFSStream& s) { return SaveTBlock(s, samples, 3); }), text);
    auto stream = Reader(text);
    AiTrendData_t back[3];
    ASSERT_EQ(LoadTBlock(*stream, back, 3, 3), 1);
    EXPECT_TRUE(back[0] == samples[0]);
    EXPECT_TRUE(back[1] == samples[1]);
    // The comparison is exact, so the expected value is formed the way the reader does it,
    // previous value plus difference; 21.567f itself would not match.
    EXPECT_EQ(back[2].value, 21.25f + 0.31f);

    const AiTrendData_t single[1] = {{0, 0, 21.567f}};
    auto one = Reader(Saved([&](CUtlFFSStream& s) { return SaveTBlock(s, single, 1); }));
    ASSERT_EQ(LoadTBlock(*one, back, 1, 3), 1);
    EXPECT_EQ(back[0].value, 21.56f);
}

TEST_F(DeltaSeries, LongSeriesRunOnAcrossTheReadersBatches) {
    // 200 samples are read in batches of lines: each later sample still
    // adds to the one before it, at the batches' seams too.
    constexpr int32_t kSamples = 200;
    TextBlockWriter text;
    text.Head("T", 0).Int(600).Int(1).Int(2150);
    for (int32_t i = 1; i < kSamples; ++i) {
        // The time difference changes with each i, so a sample skipped or added twice at a seam
        // shifts the times after it. The value differences run from -3 to 3 hundredths.
        text.Int(300 + i).Int(i % 2).Int(i % 7 - 3);
    }
    text.End("T");
    auto stream = Reader(text.Text());
    AiTrendData_t back[kSamples];
    ASSERT_EQ(LoadTBlock(*stream, back, kSamples, kSamples), 1);
    AiTrendData_t expected = {600, 1, 21.5f};
    EXPECT_TRUE(back[0] == expected);
    for (int32_t i = 1; i < kSamples; ++i) {
        // Float rounding depends on the order of the additions, so the expected sample is built up
        // one difference at a time. The braces are evaluated from the old expected before it is
        // overwritten.
        expected = {expected.time + 300 + i, i % 2,
                    expected.value + static_cast<float>(i % 7 - 3) / 100.0f};
        ASSERT_TRUE(back[i] == expected) << i;
    }
}

TEST_F(DeltaSeries, SampleCountMustFitTheCallersArray) {
    const std::string text = TextBlockWriter()
                                 .Head("T", 0)
                                 .Int(1)
                                 .Int(1)
                                 .Int(100)
                                 .Int(1)
                                 .Int(1)
                                 .Int(100)
                                 .End("T")
                                 .Text();
    AiTrendData_t back[1];
    auto stream = Reader(text);
    // The text holds two full samples, but the capacity of 1 makes the loader refuse before
    // back[1] could be written.
    EXPECT_EQ(LoadTBlock(*stream, back, 2, 1), 0);
    auto negative = Reader(text);
    EXPECT_EQ(LoadTBlock(*negative, back, -1, 1), 0);
    EXPECT_EQ(fatal_calls_, 0);
}

TrendRing_t SampleRing() {
    TrendRing_t ring;
    ring.position = 191;
    for (int32_t i = 0; i < kTrendRingSize; ++i) {
        ring.entries[i] = {1700000000 + 600 * i, 5 * i - 300};
    }
    return ring;
}

TEST_F(DeltaSeries, TrendRingsInFiveMinuteSteps) {
    const TrendRing_t ring = SampleRing();
    TextBlockWriter expected;
    expected.Head("TT", 0).Int(192).Int(191).Int(1700000000).Int(-300);
    for (int i = 1; i < kTrendRingSize; ++i) {
        expected.Int(2).Int(5);
    }
    expected.End("TT");
    CheckSection(ring, expected.Text(), SaveTTBlock, LoadTTBlock);

    // 450 s apart is written as 1 step and read back 300 s apart.
    TrendRing_t uneven = ring;
    // Entry 2 is now 750 s later and gives 2 steps, so it reads back 900 s from the start where
    // 1200 s was saved. The lost time is not made up: later entries stay 300 s early too.
    uneven.entries[1].time = uneven.entries[0].time + 450;
    auto stream = Reader(Saved([&](CUtlFFSStream& s) { return SavePTBlock(uneven, s); }));
    TrendRing_t back;
    ASSERT_EQ(LoadPTBlock(*stream, back), 1);
    EXPECT_EQ(back.entries[1].time, uneven.entries[0].time + 300);
}

TEST_F(DeltaSeries, TrendRingCountAndPosition) {
    TrendRing_t short_ring = SampleRing();
    short_ring.count = 5;
    const std::string saved = Saved([&](CUtlFFSStream& s) { return SaveTTBlock(short_ring, s); });
    // Three head lines, the count and the position make 14 characters; five entries of two lines
    // and the end line follow.
    EXPECT_EQ(saved.substr(0, 14), ":S\nTT\n0\n5\n191\n");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3 + 2 + 10 + 1);
    // The count is checked before any entry: the fatal path.
    auto stream = Reader(saved);
    TrendRing_t back;
    EXPECT_EQ(LoadTTBlock(*stream, back), 0);
    EXPECT_EQ(fatal_calls_, 1);
    // Only the count line has been consumed, so the position comes next in the stream.
    EXPECT_EQ(Rest(*stream).substr(0, 4), "191\n");

    // A position that is not an entry of the ring is refused.
    for (const int32_t position : {-1, 192}) {
        TrendRing_t ring = SampleRing();
        ring.position = position;
        auto refused = Reader(Saved([&](CUtlFFSStream& s) { return SaveTTBlock(ring, s); }));
        EXPECT_EQ(LoadTTBlock(*refused, back), 0) << position;
    }
    // Still the one call from the short ring: a bad position is a plain refusal.
    EXPECT_EQ(fatal_calls_, 1);

    TrendRing_t huge = SampleRing();
    huge.count = 100000;  // never read past the ring's 192 entries
    const std::string capped = Saved([&](CUtlFFSStream& s) { return SaveTTBlock(huge, s); });
    EXPECT_EQ(std::count(capped.begin(), capped.end(), '\n'), 3 + 2 + 384 + 1);
}

}  // namespace
