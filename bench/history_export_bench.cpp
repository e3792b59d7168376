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
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/history_bench_site.h"
#include "bench/program_timing.h"
#include "history/event_table.h"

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

// The codes whose Contents is a message.
std::vector<uint32_t> MessageCodes() {
    std::vector<uint32_t> codes;
    for (const EventTableEntry_t& e : kEventTable) {
        if (e.handler.kind != EventHandlerKind::kFormatter) {
            codes.push_back(e.code);
        }
    }
    return codes;
}

class HistorySite {
public:
    explicit HistorySite(int64_t records)
        : folder_("tabulon-history-bench", true), records_(records) {
        fs::current_path(folder_.path());
        WriteDump();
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
    void WriteDump() {
        const std::vector<uint32_t> codes = MessageCodes();
        std::vector<int64_t> keys(static_cast<size_t>(records_));
        std::iota(keys.begin(), keys.end(), int64_t{1});
        std::mt19937_64 random(20);
        std::shuffle(keys.begin(), keys.end(), random);
        std::ofstream out("DBdata/dump.txt", std::ios::binary);
        std::vector<char> line(512);
        for (int64_t key : keys) {
            const uint32_t code = codes[random() % codes.size()];
            const int kind = static_cast<int>(random() % 6);
            const int n = std::snprintf(
                line.data(), line.size(),
                "%lld\t2023%02d%02d%02d%02d%02d\t0\t0\t0\t%u\t%d\t%d\tIndoor unit "
                "%03d\t%d\t%d\t%d\t"
                "mail%03d@site.example\t%d\t%d\tOperator%02d\t%d\t%d\t%d\t%d\n",
                static_cast<long long>(key), static_cast<int>(1 + random() % 12),
                static_cast<int>(1 + random() % 28), static_cast<int>(random() % 24),
                static_cast<int>(random() % 60), static_cast<int>(random() % 60), code, kind,
                kind == 3 ? static_cast<int>(random() % 4700) : static_cast<int>(random() % 1000),
                static_cast<int>(random() % 1000), static_cast<int>(random() % 100),
                static_cast<int>(random() % 100), static_cast<int>(1 + random() % 34),
                static_cast<int>(random() % 1000), static_cast<int>(random() % 22),
                static_cast<int>(random() % 20), static_cast<int>(random() % 100),
                static_cast<int>(random() % 16), static_cast<int>(random() % 64),
                static_cast<int>(random() % 100000), static_cast<int>(random() % 0xFFFF));
            out.write(line.data(), n);
        }
    }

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
