// The history export of a large dump by the whole program beside the
// system's cp and sort of the same file, run alternately in one run.
//
// Dumps of 200,000, 500,000 and 2,000,000 lines (about 120 bytes each; one
// size of TABULON_BENCH_HISTORY_RECORDS lines instead when set, with the
// limits of the largest) are made in turn in a scratch folder below
// TABULON_BENCH_DIR (default: the temporary folder), their keys in random
// order and every event one whose text is a message of the catalogue (plain,
// with the port, the point texts, the error code or the e-mail details).
// TABULON_BENCH_ROUNDS rounds (5 unless set) each time, both pinned to the
// same five cores (taskset -c 0-4),
//   the program: mode 1 of the built program (read, sort, write the CSV file);
//   the anchor:  cp of the dump, then sort -t<TAB> -k1,1n of it to a file.
// Printed for each size: the median of program / anchor with its spread and
// the program's peak resident size over the dump's size, each with its
// limit (time 0.7 at 200,000 and 0.35 at 2,000,000; memory 2 at 200,000 and
// 500,000 and 1.3 at 2,000,000).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "bench/history_bench_site.h"
#include "bench/program_timing.h"

namespace fs = std::filesystem;

namespace {

// The limits of a dump size; a time limit of 0 prints the ratio alone.
struct SizeLimits {
    int64_t records;
    double time;
    double memory;
};

constexpr SizeLimits kSizes[] = {
    {200000, 0.7, 2.0},
    {500000, 0, 2.0},
    {2000000, 0.35, 1.3},
};

class HistorySite {
public:
    explicit HistorySite(int64_t records)
        : folder_("tabulon-history-bench", true), records_(records) {
        fs::current_path(folder_.path());
        bench::WriteHistoryDump("DBdata/dump.txt", records_);
        bytes_ = static_cast<int64_t>(fs::file_size("DBdata/dump.txt"));
    }
    ~HistorySite() {
        std::error_code error;
        fs::current_path(fs::temp_directory_path(), error);
    }
    std::string dir() const { return folder_.path().string(); }
    int64_t bytes() const { return bytes_; }
    int64_t records() const { return records_; }

private:
    bench::HistoryBenchFolder folder_;
    int64_t bytes_ = 0;
    int64_t records_ = 0;
};

void BM_HistoryExportVsCpAndSort(benchmark::State& state) {
    SizeLimits limits = kSizes[state.range(0)];
    const int64_t asked = bench::EnvNumber("TABULON_BENCH_HISTORY_RECORDS", 0);
    if (asked > 0) {
        if (state.range(0) != 0) {
            state.SkipWithError("one size asked for");
            return;
        }
        // The limits of that size where it is one of ours, else the largest's.
        limits = kSizes[std::size(kSizes) - 1];
        for (const SizeLimits& size : kSizes) {
            if (size.records == asked) {
                limits = size;
            }
        }
        limits.records = asked;
    }
    HistorySite site(limits.records);
    const std::string program = std::string("taskset -c 0-4 '") + TABULON_BINARY + "'";
    const std::string anchor =
        "taskset -c 0-4 cp DBdata/dump.txt copy.txt && taskset -c 0-4 sort -t \"$(printf "
        "'\\t')\" -k1,1n DBdata/dump.txt > sorted.txt";
    const int rounds = static_cast<int>(bench::EnvNumber("TABULON_BENCH_ROUNDS", 5));
    bench::Ratios r;
    for (auto _ : state) {
        if (!bench::Alternate(site.dir(), program, anchor, rounds, &r)) {
            state.SkipWithError("the program or cp and sort failed");
            return;
        }
    }
    const double memory = r.peak_bytes / static_cast<double>(site.bytes());
    state.counters["records"] = static_cast<double>(site.records());
    state.counters["program_s"] = bench::Ratios::Median(r.program_seconds);
    state.counters["cp_sort_s"] = bench::Ratios::Median(r.anchor_seconds);
    state.counters["time_ratio"] = r.MedianRatio();
    state.counters["memory_ratio"] = memory;
    const std::string records = std::to_string(site.records()) + " records";
    if (limits.time > 0) {
        bench::Verdict("history export / (cp + sort), median, " + records, r.MedianRatio(),
                       limits.time, bench::Spread(r));
    } else {
        std::printf("history export / (cp + sort), median, %s: %.2f%s (no limit)\n",
                    records.c_str(), r.MedianRatio(), bench::Spread(r).c_str());
    }
    bench::Verdict("history export peak resident / dump, " + records, memory, limits.memory);
}

}  // namespace

BENCHMARK(BM_HistoryExportVsCpAndSort)
    ->DenseRange(0, static_cast<int>(std::size(kSizes)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
