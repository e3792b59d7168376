// The energy-data export by the whole program beside `cp` and `sort` of the
// same dump files, run alternately in one run.
//
// The site: a ManagerData.mpd of TABULON_BENCH_ENERGY_POINTS managed points
// (2,000 unless set), half controller digital inputs and half controller
// pulse inputs, each in its category area, and one dump row an hour for each
// point for 30 days of August 2023 (30 daily files).  TABULON_BENCH_ROUNDS
// rounds (5 unless set) each time
//   the program: mode 2 of the built program (load, read the dumps, write the
//                CSV file);
//   the anchor:  cp of the dump files, then sort of them to one file;
// both held alike to the processors TABULON_BENCH_CPUS (0-4 unless set), so
// that the figure holds on a larger machine too.
// Printed: the median of program / anchor with its spread (limit 0.25).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/energy_bench_site.h"
#include "bench/program_timing.h"

namespace {

namespace fs = std::filesystem;

int PointCount() {
    const char* n = std::getenv("TABULON_BENCH_ENERGY_POINTS");
    const long value = n != nullptr ? std::strtol(n, nullptr, 10) : 0;
    return value > 1 ? static_cast<int>(value) : 2000;
}

struct Site {
    fs::path dir;
    uint64_t dump_bytes = 0;
};

const Site& GetSite() {
    static const Site site = [] {
        Site s;
        const char* base = std::getenv("TABULON_BENCH_DIR");
        s.dir = fs::path(base != nullptr ? base : fs::temp_directory_path().string()) /
                ("tabulon-energy-bench-" + std::to_string(::getpid()));
        s.dump_bytes = bench::WriteEnergySite(s.dir, PointCount());
        std::atexit([] { fs::remove_all(GetSite().dir); });
        return s;
    }();
    return site;
}

void BM_EnergyExportVsCpAndSort(benchmark::State& state) {
    const Site& site = GetSite();
    const char* cpus = std::getenv("TABULON_BENCH_CPUS");
    const std::string pin = std::string("taskset -c ") + (cpus != nullptr ? cpus : "0-4") + " ";
    const std::string program = pin + "'" + TABULON_BINARY + "'";
    const std::string anchor = pin +
                               "sh -c 'rm -rf copy && mkdir copy && cp DBdata/day*.txt copy/ && "
                               "sort DBdata/day*.txt > sorted.txt'";
    const int rounds = [] {
        const char* n = std::getenv("TABULON_BENCH_ROUNDS");
        const long value = n != nullptr ? std::strtol(n, nullptr, 10) : 0;
        return value > 0 ? static_cast<int>(value) : 5;
    }();
    bench::Ratios r;
    for (auto _ : state) {
        if (!bench::Alternate(site.dir.string(), program, anchor, rounds, &r)) {
            state.SkipWithError("the program or cp and sort failed");
            return;
        }
    }
    state.counters["dump_MB"] = static_cast<double>(site.dump_bytes) / 1e6;
    state.counters["program_s"] = bench::Ratios::Median(r.program_seconds);
    state.counters["cp_sort_s"] = bench::Ratios::Median(r.anchor_seconds);
    state.counters["time_ratio"] = r.MedianRatio();
    bench::Verdict(
        "energy export / (cp + sort), median, " + std::to_string(PointCount()) + " points",
        r.MedianRatio(), 0.25, bench::Spread(r));
}
BENCHMARK(BM_EnergyExportVsCpAndSort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
