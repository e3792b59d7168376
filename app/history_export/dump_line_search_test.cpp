#include "app/history_export/dump_line_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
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
#include "tests/support/host_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace history_dump_test;

// Each line alone as a dump: a record, left out by the include rule, or
// invalid (the whole dump refused).
TEST_F(HistoryDumpFile, FieldCountsAndTheIncludeRule) {
    std::vector<std::string> nineteen = Fields();
    nineteen.pop_back();
    std::vector<std::string> twentyone = Fields();
    twentyone.push_back("x");
    std::vector<std::string> optional_short = {"1", "20240301120000", "0", "0",
                                               "0", "1091571713",     "2"};  // bit 30 set
    std::vector<std::string> optional_five = {"1", "2", "3", "4", "1091571713"};
    const struct {
        const char* what;
        std::string line;
        bool include;
        Kept result;
    } cases[] = {
        {"twenty fields", Line(Fields()), false, Kept::kRecord},
        {"nineteen", Line(nineteen), false, Kept::kInvalid},
        {"twenty-one", Line(twentyone), false, Kept::kInvalid},
        {"empty", "", false, Kept::kInvalid},
        {"bit 30, short, left out", Line(optional_short), false, Kept::kDropped},
        {"bit 30, short, kept", Line(optional_short), true, Kept::kInvalid},
        {"bit 30 without its sixth field", Line(optional_five), false, Kept::kInvalid},
        {"bit 30 as -1", Line(Fields("1", "-1")), false, Kept::kDropped},
        {"bit 30, twenty fields, kept", Line(Fields("1", "1091571713")), true, Kept::kRecord},
    };
    for (const auto& c : cases) {
        const int32_t read = Read(c.line + "\n", c.include);
        EXPECT_EQ(read, c.result == Kept::kInvalid ? kJobInvalidData : kJobDone) << c.what;
        EXPECT_EQ(records_.GetSize(), c.result == Kept::kRecord ? 1 : 0) << c.what;
    }
}

// A dump of a quarter gigabyte without a line end is read in one pass, and
// the cancel is asked every few milliseconds of its work all along: on each
// thread that asks, the longest work between two of its asks (or before its
// first) stays far below that of a search per part.  The work is the
// thread's processor time, which a machine busy with other runs does not
// stretch as it stretches the time on the clock.
TEST_F(HistoryDumpFile, CancelAskedAllAlongAHugeLine) {
    // Without a TAB the line is refused as it streams past; with six fields
    // it is read whole and searched.
    for (const std::string head : {"", "1\t2\t3\t4\t5\t6\t"}) {
        dir_.Write("dump.txt", head);
        std::filesystem::resize_file(dir_ / "dump.txt", std::uintmax_t{256} << 20);  // zeros
        struct Asks {
            std::mutex mutex;
            // Each thread's processor time at its last ask; a thread made
            // for the read starts from none.
            std::map<std::thread::id, double> last{
                {std::this_thread::get_id(), ThreadCpuSeconds()}};
            double longest = 0;
            int count = 0;
            int cancel_at = -1;  // the ask that answers yes, -1 none
        };
        auto ask = [](void* context) {
            auto* asks = static_cast<Asks*>(context);
            const double now = ThreadCpuSeconds();
            const std::lock_guard lock(asks->mutex);
            double& last = asks->last[std::this_thread::get_id()];
            asks->longest = std::max(asks->longest, now - last);
            last = now;
            return ++asks->count == asks->cancel_at;
        };
        Asks never;
        CUtlObjArray<CKroHistoryInfo> records;
        EXPECT_EQ(ReadRecords(path(), false, ask, &never, &records), kJobInvalidData) << head;
        EXPECT_LT(never.longest, 0.8) << head;  // seconds
        EXPECT_GE(never.count, 256) << head;    // at least once a megabyte
        Asks cancel;
        cancel.cancel_at = 200;
        EXPECT_EQ(ReadRecords(path(), false, ask, &cancel, &records), kJobCancelled) << head;
        EXPECT_EQ(records.GetSize(), 0) << head;
    }
}

}  // namespace
