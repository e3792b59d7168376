#include "app/history_export/dump_split.h"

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
#include "foundation/base/run_notes.h"
#include "foundation/containers/obj_array.h"
#include "foundation/time/time_stamp.h"
#include "platform/time_zone.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace history_dump_test;

// A dump of several megabytes is read, split and sorted in parts on the
// workers: every number of workers gives the records of a plain line by
// line reading, in key order and equal keys in file order, and a bad line
// anywhere still makes the dump invalid.
TEST_F(HistoryDumpFile, LargeDumpInPartsAsLineByLine) {
    std::mt19937_64 random(11);
    std::vector<std::string> lines;
    std::vector<std::pair<uint64_t, int32_t>> expected;  // key, value1 of the kept lines
    std::string dump = "\xEF\xBB\xBF";
    for (int i = 0; i < 60000; ++i) {
        const uint64_t key = random() % 20000;
        std::vector<std::string> f = Fields(std::to_string(key));
        f[9] = std::to_string(i);  // the line's place in the file
        if (i % 7 == 0) {
            f[5] = "1091571713";  // an optional record: dropped
        } else {
            expected.push_back({key, i});
        }
        f[8] = std::string(random() % 60, 'n');  // lines of many lengths
        lines.push_back(Line(f));
        dump += lines.back() + (i % 3 == 0 ? "\r\n" : "\n");
    }
    dump += lines.front();  // the last line has no line end (line 0 is dropped)
    lines.push_back(lines.front());
    ASSERT_GT(dump.size(), size_t{5} << 20);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    for (int32_t workers : {1, 3, 8}) {
        SetExportWorkers(workers);
        ASSERT_EQ(Read(dump), kJobDone) << workers;
        ASSERT_EQ(records_.GetSize(), static_cast<int32_t>(expected.size()));
        for (int32_t i = 0; i < records_.GetSize(); ++i) {
            const auto at = static_cast<size_t>(i);
            ASSERT_EQ(records_[i].key, expected[at].first) << workers << " " << i;
            ASSERT_EQ(records_[i].value1, expected[at].second) << workers << " " << i;
        }
        std::string bad = dump;
        bad.insert(bad.size() - lines.back().size() - 1, "\t");
        EXPECT_EQ(Read(bad), kJobInvalidData) << workers;
        EXPECT_EQ(records_.GetSize(), 0);
    }
    SetExportWorkers(0);
}

// The causes of a dump read in parts name the file's own line: the line
// that does not hold 20 fields, and the line of a kept record, across the
// parts, the dropped lines and both line ends, for every number of workers;
// of two bad lines in different parts the first stands.
TEST_F(HistoryDumpFile, CausesNameTheLineAcrossParts) {
    std::vector<std::string> lines;
    for (int i = 0; i < 60000; ++i) {
        std::vector<std::string> f = Fields(std::to_string(60000 - i));
        f[9] = std::to_string(i);  // the line's place in the file
        if (i % 5 == 0) {
            f[5] = "1091571713";  // an optional record: dropped
        }
        f[8] = std::string(static_cast<size_t>(i % 50), 'n');
        lines.push_back(Line(f));
    }
    auto dump_of = [&lines] {
        std::string dump = "\xEF\xBB\xBF";
        for (size_t i = 0; i < lines.size(); ++i) {
            dump += lines[i] + (i % 3 == 0 ? "\r\n" : "\n");
        }
        return dump;
    };
    const std::string good = dump_of();
    ASSERT_GT(good.size(), size_t{4} << 20);
    const std::string file = (dir_ / "dump.txt").string();
    const std::vector<std::string> original = lines;
    for (int32_t workers : {1, 3, 8}) {
        SCOPED_TRACE(workers);
        SetExportWorkers(workers);
        dir_.Write("dump.txt", good);
        CHistoryDumpLines kept;
        ASSERT_EQ(ReadHistoryDump(path(), false, nullptr, nullptr, &kept), kJobDone);
        CHistoryDumpLines::Reader reader(kept);
        for (const int32_t position : {0, 1, kept.Count() / 2, kept.Count() - 1}) {
            CKroHistoryInfo record;
            reader.Read(position, &record);
            EXPECT_EQ(kept.LineNumberOf(position, path(), false), record.value1 + 1) << position;
        }

        lines = original;
        lines[41234].erase(lines[41234].rfind('\t'));  // 19 fields, near the end
        lines[52346] += "\t";                          // 21 fields, in a later part
        dir_.Write("dump.txt", dump_of());
        run_notes::Clear();
        EXPECT_EQ(ReadHistoryDump(path(), false, nullptr, nullptr, &kept), kJobInvalidData);
        EXPECT_EQ(run_notes::Cause(), file + ":41235: 19 fields, 20 expected");
    }
    SetExportWorkers(0);
    run_notes::Clear();
}

}  // namespace
