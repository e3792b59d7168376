/*
 * Writes a dump of edge-case and random time stamps, reads it back and holds each record's time
 * against StampSecondsAlone. The first pass takes the records ReadRecords gives, the second has
 * four threads, each with its own reader, over one line store. A stamp's index is written as its
 * record's key, which leads from a record back to its text whatever the order.
 */
#include "app/history_export/dump_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/abst_job.h"
#include "app/history_export/history_dump_test_lines.h"
#include "app/ordered_chunks.h"
#include "foundation/containers/obj_array.h"
#include "foundation/time/time_stamp.h"
#include "foundation/time/time_stamp_test_support.h"
#include "platform/time_zone.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace history_dump_test;

TEST(HistoryDumpTime, LinesGiveTheTimeOfTheStampReader) {
    // The reader asks the zone once an hour; every stamp must still come out
    // as StampSecondsAlone makes it, odd parts and both ends of the range too.
    const platform::ProcessDstRule start{3, 5, 0, 2};
    const platform::ProcessDstRule end{10, 5, 0, 3};
    platform::SetProcessTimeZone(-60, &start, &end);
    std::mt19937 random(3);
    // A negative value fills two characters as well (-9 beside 07), so a stamp built from these
    // keeps its fourteen.
    auto two = [&random](int low, int high) {
        const int v = low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
        char text[8];
        std::snprintf(text, sizeof text, v < 0 ? "%d" : "%02d", v);
        return std::string(text);
    };
    // One hour ahead of UTC, 01:00:00 on the first day is second 0 and 04:14:07 on the fourth
    // stamp's day is 2147483647, the last a signed 32-bit time holds; each has a neighbour one
    // second outside. The last three stamps are shorter than fourteen characters.
    std::vector<std::string> stamps = {"19700101010000", "19700101005959", "19700101003-01",
                                       "20380119041407", "20380119041408", "2038011903-9-9",
                                       "203801190399",   "1970010100",     ""};
    for (int i = 0; i < 3000; ++i) {
        // Every tenth stamp falls in 1969 to 1971, around the lower end; the others spread over
        // 1970 to 2038.
        const int year = i % 10 == 0 ? 1969 + static_cast<int>(random() % 3)
                                     : 1970 + static_cast<int>(random() % 69);
        stamps.push_back(std::to_string(year) + two(0, 13) + two(0, 32) + two(-9, 25) +
                         two(-9, 99) + two(-9, 99));
    }
    ScratchDir dir;
    std::string dump;
    for (size_t i = 0; i < stamps.size(); ++i) {
        std::vector<std::string> f = Fields(std::to_string(i));
        f[1] = stamps[i];
        dump += Line(f) + "\n";
    }
    dir.Write("dump.txt", dump);
    const std::string path = (dir / "dump.txt").string();
    CUtlObjArray<CKroHistoryInfo> records;
    ASSERT_EQ(
        ReadRecords(std::u16string(path.begin(), path.end()), false, nullptr, nullptr, &records),
        kJobDone);
    ASSERT_EQ(records.GetSize(), static_cast<int32_t>(stamps.size()));
    for (int32_t i = 0; i < records.GetSize(); ++i) {
        const std::string& stamp = stamps[static_cast<size_t>(records[i].key)];
        EXPECT_EQ(records[i].time, StampSecondsAlone(stamp)) << stamp;
    }

    // Readers on several threads share the hours they met: each still gets
    // every stamp as StampSecondsAlone makes it.
    CHistoryDumpLines lines;
    ASSERT_EQ(
        ReadHistoryDump(std::u16string(path.begin(), path.end()), false, nullptr, nullptr, &lines),
        kJobDone);
    // Each thread adds to its own element alone, so no lock is needed, and the sums are read after
    // the joins.
    std::vector<int32_t> wrong(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < wrong.size(); ++t) {
        threads.emplace_back([&, t] {
            CHistoryDumpLines::Reader reader(lines);
            CKroHistoryInfo record;
            for (int32_t i = 0; i < lines.Count(); ++i) {
                // Each thread goes through all the lines but starts 997 further on than the one
                // before, wrapping at the end, so they meet the hours in different orders.
                reader.Read((i + static_cast<int32_t>(t) * 997) % lines.Count(), &record);
                const int32_t expected = StampSecondsAlone(stamps[static_cast<size_t>(record.key)]);
                wrong[t] += record.time != expected ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int32_t>(4, 0));
    platform::SetProcessTimeZone(0);
}

}  // namespace
