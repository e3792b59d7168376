// The refusal of a history dump without a line feed by the whole program
// beside `wc -l` of the same file, run alternately in one run, both pinned
// to the same five cores.
//
// Two dumps of TABULON_BENCH_NO_LF_MB megabytes (1024 unless set) are made in
// turn in a scratch folder below TABULON_BENCH_DIR (default: the temporary
// folder) and removed at the end:
//   CR line ends: history records ended by CR alone, one line for the reader;
//   no TAB:       text without a TAB or a line end, refused only at its end.
// TABULON_BENCH_ROUNDS rounds (5 unless set) each time the program (mode 1,
// refused as invalid data) and `wc -l` of the dump.  Printed: the median of
// program / wc with its spread (limit 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/history_bench_site.h"
#include "bench/program_timing.h"

namespace {

class NoLineEndSite {
public:
    NoLineEndSite() : folder_("tabulon-no-lf-bench", false) {}
    std::string dir() const { return folder_.path().string(); }

    // The dump of the given repeated piece, the configured size.
    void WriteDump(const std::string& piece) {
        const int64_t bytes = bench::EnvNumber("TABULON_BENCH_NO_LF_MB", 1024) << 20;
        std::string block;
        while (block.size() < (size_t{1} << 20)) {
            block += piece;
        }
        std::ofstream out(folder_.path() / "DBdata/dump.txt", std::ios::binary | std::ios::trunc);
        for (int64_t written = 0; written < bytes;) {
            const auto n = static_cast<std::streamsize>(
                std::min<int64_t>(bytes - written, static_cast<int64_t>(block.size())));
            out.write(block.data(), n);
            written += n;
        }
    }

private:
    bench::HistoryBenchFolder folder_;
};

NoLineEndSite& Site() {
    static NoLineEndSite site;
    return site;
}

void Compare(benchmark::State& state, const std::string& what, const std::string& piece) {
    Site().WriteDump(piece);
    // The program is refused with the status of invalid data.
    const std::string program =
        std::string("taskset -c 0-4 '") + TABULON_BINARY + "'; test $? -eq 65";
    const std::string anchor = "taskset -c 0-4 wc -l DBdata/dump.txt";
    const int rounds = static_cast<int>(bench::EnvNumber("TABULON_BENCH_ROUNDS", 5));
    bench::Ratios r;
    for (auto _ : state) {
        if (!bench::Alternate(Site().dir(), program, anchor, rounds, &r, false)) {
            state.SkipWithError("the program was not refused, or wc failed");
            return;
        }
    }
    state.counters["program_s"] = bench::Ratios::Median(r.program_seconds);
    state.counters["wc_s"] = bench::Ratios::Median(r.anchor_seconds);
    state.counters["time_ratio"] = r.MedianRatio();
    bench::Verdict("dump without LF (" + what + ") refused / wc -l, median", r.MedianRatio(), 2.0,
                   bench::Spread(r));
}

void BM_CrLineEndsVsWc(benchmark::State& state) {
    Compare(state, "CR line ends",
            "1\t20231114221320\t0\t0\t0\t605028353\t4\t0\tIndoor unit 001\t0\t0\t0\tv\t0\t0\t"
            "Operator\t0\t0\t0\t0\r");
}

void BM_NoTabVsWc(benchmark::State& state) {
    Compare(state, "no TAB", "text without a field separator or a line feed ");
}

}  // namespace

BENCHMARK(BM_CrLineEndsVsWc)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_NoTabVsWc)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
