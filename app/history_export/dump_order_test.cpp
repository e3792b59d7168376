#include "app/history_export/dump_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/abst_job.h"
#include "app/ordered_chunks.h"

namespace {

// Runs of lines in file order: the offsets grow through the runs.
std::vector<std::vector<DumpLineRef>> Runs(const std::vector<uint64_t>& keys, size_t run_lines) {
    std::vector<std::vector<DumpLineRef>> runs;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i % run_lines == 0) {
            runs.emplace_back();
        }
        runs.back().push_back({keys[i], i * 10});
    }
    return runs;
}

// The runs kept as the reading keeps them, each sorted; most_lines is the
// bound the reading gives for the lines of all the parts.
void Keep(std::vector<std::vector<DumpLineRef>> lines, DumpRuns* runs,
          size_t most_lines = SIZE_MAX) {
    runs->Reset(lines.size(), most_lines);
    for (size_t part = 0; part < lines.size(); ++part) {
        ASSERT_TRUE(runs->Keep(part, &lines[part]));
        ASSERT_TRUE(std::is_sorted(runs->Lines(part), runs->Lines(part) + runs->Size(part),
                                   DumpLineBefore));
    }
}

// Every set of keys and every number of workers gives the one order of key,
// then file place (the places, which are unique here, in that order): sorted,
// reversed, random with many repeats, one key throughout, keys near the top
// of the range, ranges of very different sizes, small and large sets, and
// runs that fill more than one of the runs' blocks, one alone.  The blocks
// are sized by the bound given for the lines, exact or too small (every
// line is kept whatever it says).
TEST(DumpOrder, KeyThenFilePlaceForAnyWorkers) {
    std::mt19937_64 random(5);
    struct Case {
        std::string name;
        std::vector<uint64_t> keys;
        size_t run_lines;
    };
    std::vector<Case> cases;
    auto keys_of = [&random](size_t n, uint64_t spread, uint64_t base) {
        std::vector<uint64_t> keys(n);
        for (uint64_t& k : keys) {
            k = base + (spread == 0 ? 0 : random() % spread);
        }
        return keys;
    };
    cases.push_back({"empty", {}, 10});
    cases.push_back({"few", keys_of(50, 20, 0), 7});
    std::vector<uint64_t> ascending(100000);
    for (size_t i = 0; i < ascending.size(); ++i) {
        ascending[i] = i / 3;
    }
    cases.push_back({"sorted", ascending, 4096});
    std::vector<uint64_t> descending(ascending.rbegin(), ascending.rend());
    cases.push_back({"reversed", descending, 4096});
    cases.push_back({"repeats", keys_of(150000, 300, 0), 5000});
    cases.push_back({"one key", keys_of(90000, 0, 42), 3000});
    cases.push_back({"top of range", keys_of(120000, 1000, ~uint64_t{0} - 999), 7000});
    cases.push_back({"wide", keys_of(200000, ~uint64_t{0}, 0), 10000});
    // Most lines in the last range, whose places take the bytes of nearly all
    // the others, then most in the first.
    std::vector<uint64_t> skewed = keys_of(30000, 1000000, 0);
    skewed.resize(200000, 2000000);
    cases.push_back({"last range large", skewed, 6000});
    std::vector<uint64_t> first_large(170000, 0);
    const std::vector<uint64_t> rest = keys_of(30000, 1000000, 1);
    first_large.insert(first_large.end(), rest.begin(), rest.end());
    cases.push_back({"first range large", first_large, 6000});
    cases.push_back({"blocks", keys_of(700000, 5000000, 0), 600000});

    for (const Case& c : cases) {
        std::vector<DumpLineRef> expected;
        for (const auto& run : Runs(c.keys, c.run_lines)) {
            expected.insert(expected.end(), run.begin(), run.end());
        }
        std::sort(expected.begin(), expected.end(), DumpLineBefore);
        struct Run {
            int32_t workers;
            size_t most_lines;
        };
        for (const Run run : {Run{1, SIZE_MAX}, Run{4, SIZE_MAX}, Run{13, SIZE_MAX},
                              Run{4, c.keys.size()}, Run{4, 1}}) {
            const int32_t workers = run.workers;
            SetExportWorkers(workers);
            DumpRuns runs;
            Keep(Runs(c.keys, c.run_lines), &runs, run.most_lines);
            DumpPlaces places;
            size_t count = 99;
            ASSERT_EQ(OrderDumpLines(&runs, &places, &count, nullptr), kJobDone);
            EXPECT_EQ(runs.Parts(), 0u);
            ASSERT_EQ(count, expected.size()) << c.name;
            ASSERT_NE(places, nullptr);
            for (size_t i = 0; i < count; ++i) {
                ASSERT_EQ(places[i], expected[i].offset)
                    << c.name << " " << workers << " " << run.most_lines << " " << i;
            }
        }
    }
    SetExportWorkers(0);
}

TEST(DumpOrder, CancelledHoldsNothing) {
    SetExportWorkers(4);
    std::mt19937_64 random(9);
    std::vector<uint64_t> keys(100000);
    for (uint64_t& k : keys) {
        k = random();
    }
    DumpRuns runs;
    Keep(Runs(keys, 1000), &runs);
    DumpPlaces places;
    size_t count = 0;
    auto cancel = [] { return true; };
    EXPECT_EQ(OrderDumpLines(&runs, &places, &count, cancel), kJobCancelled);
    EXPECT_EQ(places, nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(runs.Parts(), 0u);
    SetExportWorkers(0);
}

}  // namespace
