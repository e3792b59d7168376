#include "app/history_export/dump_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include "platform/host_file.h"
#include "platform/time_zone.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace history_dump_test;
namespace fs = std::filesystem;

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

// Lines longer than the bytes a part reads beyond its end, and longer than
// a part itself, are read whole by the part they start in, whichever line
// end ends them and wherever the parts' bounds fall in them; the parts that
// lie inside such a line hold no line of their own.
TEST_F(HistoryDumpFile, LongLinesAcrossTheParts) {
    constexpr size_t kPart = size_t{1} << 20;
    std::vector<std::pair<uint64_t, int32_t>> expected;  // key, value1 of the lines
    std::string dump = "\xEF\xBB\xBF";
    std::vector<size_t> long_lines;
    for (int i = 0; i < 40; ++i) {
        std::vector<std::string> f = Fields(std::to_string((i * 7919) % 97));
        f[9] = std::to_string(i);
        // Every fourth line longer than the reading ahead, every tenth
        // longer than two parts, the others ending near a part's bound.
        const size_t length = i % 10 == 3  ? 2 * kPart + 12345
                              : i % 4 == 1 ? (size_t{100} << 10) + static_cast<size_t>(i)
                                           : 1000 + static_cast<size_t>(i) * 3;
        f[8] = std::string(length, static_cast<char>('a' + i % 26));
        if (length > kPart) {
            long_lines.push_back(expected.size());
        }
        expected.push_back({(i * 7919) % 97, i});
        dump += Line(f) + (i % 2 == 0 ? "\r\n" : "\n");
        // A line end on the last byte of a part or just after it.
        const size_t to_bound = kPart - (dump.size() - 3) % kPart;
        if (i % 5 == 0 && to_bound > 500) {
            std::vector<std::string> g = Fields("5");
            g[9] = std::to_string(1000 + i);
            const std::string short_line = Line(g);
            const size_t fill = to_bound - short_line.size() - (i % 10 == 0 ? 1 : 2) - 400;
            g[8] = std::string(fill, 'f');
            dump += Line(g) + (i % 10 == 0 ? "\n" : "\r\n");
            expected.push_back({5, 1000 + i});
        }
    }
    ASSERT_GT(dump.size(), size_t{8} << 20);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int32_t workers : {1, 3, 8}) {
        SCOPED_TRACE(workers);
        SetExportWorkers(workers);
        ASSERT_EQ(Read(dump), kJobDone);
        ASSERT_EQ(records_.GetSize(), static_cast<int32_t>(expected.size()));
        for (int32_t i = 0; i < records_.GetSize(); ++i) {
            const auto at = static_cast<size_t>(i);
            ASSERT_EQ(records_[i].key, expected[at].first) << i;
            ASSERT_EQ(records_[i].value1, expected[at].second) << i;
        }
    }
    SetExportWorkers(0);
}

// A dump of several parts, changed as its first bytes arrive (the parts
// may be read already, or not): whatever the parts got, the dump is refused
// as changed, never taken as it was read.  Unchanged, the same file is
// read whole.
TEST(DumpSplitChange, DumpChangedWhileReadIsRefused) {
    ScratchDir dir;
    const fs::path file = dir / "dump.txt";
    std::string content;
    while (content.size() < (size_t{9} << 20)) {
        content += Line(Fields(std::to_string(content.size() % 977))) + "\n";
    }
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"unchanged", nullptr},
        {"cut", [&] { fs::resize_file(file, 1 << 20); }},
        {"grown", [&] { std::ofstream(file, std::ios::binary | std::ios::app) << "more"; }},
        {"rewritten in place",
         [&] { std::fstream(file, std::ios::binary | std::ios::in | std::ios::out) << "new"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("dump.txt", content);
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
        bool changed = false;
        DumpSplit split;
        const int32_t code = SplitDumpFile(
            platform::Utf8ToUtf16(file.string()), false, nullptr,
            [&](std::string_view) {
                if (c.change && !changed) {
                    c.change();
                    changed = true;
                }
                return kJobDone;
            },
            &split);
        if (c.change == nullptr) {
            ASSERT_EQ(code, kJobDone);
            EXPECT_EQ(split.error.reason, platform::HostReason::kNone);
        } else {
            EXPECT_EQ(code, kJobInvalidData);
            EXPECT_EQ(split.error.reason, platform::HostReason::kChanged);
        }
    }
}

}  // namespace
