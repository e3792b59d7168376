/*
 * Runs whole dump files through the reading and compares the job status and the records that come
 * out. Each test joins fields into lines, and the fixture writes them to a scratch file, reads it
 * with ReadHistoryDump and makes the kept lines into records_ through a Reader. The records are
 * emptied before each reading and filled only after a finished one, so a failed or cancelled
 * reading shows as an empty array.
 */
#include "app/history_export/history_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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
#include "platform/time_zone.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace history_dump_test;

TEST_F(HistoryDumpFile, LinesOfTheFile) {
    const std::string a = Line(Fields("3"));
    const std::string b = Line(Fields("1"));
    // An event code that is kept only when the optional records are asked for.
    const std::string dropped = Line(Fields("2", "1091571713"));
    // The byte order mark must not become part of the first key, and CR LF, a lone LF and the end
    // of the file each end a line.
    EXPECT_EQ(Read("\xEF\xBB\xBF" + a + "\r\n" + dropped + "\n" + b), kJobDone);
    ASSERT_EQ(records_.GetSize(), 2);  // in key order
    EXPECT_EQ(records_[0].key, 1u);
    EXPECT_EQ(records_[0].errorCode, 6);  // the last line needs no line end
    EXPECT_EQ(records_[1].key, 3u);

    // With the optional records included, the line dropped above counts as the second record.
    EXPECT_EQ(Read(a + "\n" + dropped + "\n", true), kJobDone);
    EXPECT_EQ(records_.GetSize(), 2);

    // An empty file is a finished reading with no records, not an error.
    EXPECT_EQ(Read(""), kJobDone);
    EXPECT_EQ(records_.GetSize(), 0);

    EXPECT_EQ(Read(a + "\n\n" + b + "\n"), kJobInvalidData);  // an empty line
    EXPECT_EQ(records_.GetSize(), 0);
    // The TAB at the end opens a 21st field, and even an empty one breaks the count of 20.
    EXPECT_EQ(Read(a + "\t\n"), kJobInvalidData);
}

TEST_F(HistoryDumpFile, UnreadableAndCancelled) {
    records_.SetSize(3);
    EXPECT_EQ(ReadRecords(u"no such file", false, nullptr, nullptr, &records_), kJobInvalidData);
    dir_.MakeDir("folder");
    const std::string folder = (dir_ / "folder").string();
    // Each byte of the path becomes one UTF-16 unit, which holds only for an ASCII path.
    EXPECT_EQ(ReadRecords(std::u16string(folder.begin(), folder.end()), false, nullptr, nullptr,
                          &records_),
              kJobInvalidData);

    std::string many;
    for (int i = 0; i < 10; ++i) {
        many += Line(Fields(std::to_string(i))) + "\n";
    }
    std::atomic<int> asked = 0;  // asked by the workers too
    auto cancel = [](void* context) {
        ++*static_cast<std::atomic<int>*>(context);
        return true;
    };
    EXPECT_EQ(Read(many, false, cancel, &asked), kJobCancelled);
    EXPECT_GE(asked, 1);
    EXPECT_EQ(records_.GetSize(), 0);
    auto never = [](void* context) {
        ++*static_cast<std::atomic<int>*>(context);
        return false;
    };
    // Counted from zero again, or the calls of the cancelled reading would satisfy the check
    // below.
    asked = 0;
    EXPECT_EQ(Read(many, false, never, &asked), kJobDone);
    EXPECT_GE(asked, 1);  // asked while the lines were read
    EXPECT_EQ(records_.GetSize(), 10);
}

TEST_F(HistoryDumpFile, LongDumpAndSort) {
    // Keys with repeats and above 2^63, in random order.
    std::mt19937_64 random(7);
    std::vector<uint64_t> keys;
    for (int i = 0; i < 5000; ++i) {
        // Every third key lies in the 50 values from 2^63 up, so 1667 keys must repeat there;
        // compared as signed numbers they would sort before the small ones.
        keys.push_back(i % 3 == 0 ? (1ull << 63) + random() % 50 : random() % 3000);
    }
    std::string dump;
    for (size_t i = 0; i < keys.size(); ++i) {
        std::vector<std::string> f = Fields(std::to_string(keys[i]));
        // Key 2^63 (9223372036854775808) gets 808, so a record made from another key's line shows
        // up.
        f[9] = std::to_string(keys[i] % 1000);  // value1 travels with its key
        dump += Line(f) + "\n";
    }
    ASSERT_EQ(Read(dump), kJobDone);
    ASSERT_EQ(records_.GetSize(), 5000);
    std::vector<uint64_t> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    // The reader hands the records out in key order already.
    for (int32_t i = 0; i < 5000; ++i) {
        EXPECT_EQ(records_[i].key, sorted[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(static_cast<uint64_t>(records_[i].value1), records_[i].key % 1000) << i;
    }

    // A dump in key order already reads the same.
    std::string in_order;
    for (uint64_t key : sorted) {
        std::vector<std::string> f = Fields(std::to_string(key));
        f[9] = std::to_string(key % 1000);
        in_order += Line(f) + "\n";
    }
    ASSERT_EQ(Read(in_order), kJobDone);
    ASSERT_EQ(records_.GetSize(), 5000);
    for (int32_t i = 0; i < 5000; ++i) {
        EXPECT_EQ(records_[i].key, sorted[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(static_cast<uint64_t>(records_[i].value1), records_[i].key % 1000) << i;
    }
}

}  // namespace
