// The energy-data export with one dump named many times, as written or
// through folder links: the run's time grows with the names no faster than
// linearly, and its memory stays that of the one dump.
//
// The site: the energy-data site of 16 points (8 KB a dump, 30 dumps), its
// settings file naming the first day's dump TABULON_BENCH_NAMES times
// (400,000 unless set; 200,000 through the links); beside it the same site with half as many names.
// TABULON_BENCH_ROUNDS rounds (5 unless set), the two run alternately.
// Printed: the median of (all the names) / (half of them) with its spread
// (limit 2.5: a linear growth gives at most 2, a quadratic one 4), and the
// peak resident size of the run of all the names.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/energy_bench_site.h"
#include "bench/program_timing.h"

namespace {

namespace fs = std::filesystem;

long EnvCount(const char* name, long fallback) {
    const char* text = std::getenv(name);
    const long value = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    return value > 1 ? value : fallback;
}

// Folder links of the linked sites (aN -> . beside the dumps): three of them
// on the way give 216,000 spellings of one dump.
constexpr long kLinks = 60;

// The site with its settings file naming the first dump that many times:
// as written, or each time through other folder links.
void WriteSite(const fs::path& dir, long names, bool linked) {
    bench::WriteEnergySite(dir, 16);
    std::ofstream conf(dir / "DBdata/conv.conf", std::ios::binary);
    conf << "2\n0\n-1\n-1\n1700000000\n1690000000\n1695000000\nSite\nVer3.12.00\n1\n"
            "2 0 0 0 0 0 1\n0\n";
    for (long n = 0; linked && n < kLinks; ++n) {
        fs::create_directory_symlink(".", dir / ("DBdata/a" + std::to_string(n)));
    }
    for (long i = 0; i < names; ++i) {
        if (linked) {
            conf << 'a' << i % kLinks << "/a" << i / kLinks % kLinks << "/a"
                 << i / (kLinks * kLinks) % kLinks << '/';
        }
        conf << "day01.txt\n";
    }
}

void RunRepeatedNames(benchmark::State& state, bool linked) {
    const long names = EnvCount("TABULON_BENCH_NAMES", linked ? 200000 : 400000);
    const fs::path root =
        fs::temp_directory_path() / ("tabulon-names-bench-" + std::to_string(::getpid()));
    WriteSite(root / "all", names, linked);
    WriteSite(root / "half", names / 2, linked);
    const std::string program = std::string("'") + TABULON_BINARY + "'";
    const std::string anchor = "cd '" + (root / "half").string() + "' && " + program;
    bench::Ratios r;
    for (auto _ : state) {
        if (!bench::Alternate((root / "all").string(), program, anchor,
                              static_cast<int>(EnvCount("TABULON_BENCH_ROUNDS", 5)), &r)) {
            state.SkipWithError("a run failed");
            break;
        }
    }
    fs::remove_all(root);
    state.counters["all_s"] = bench::Ratios::Median(r.program_seconds);
    state.counters["half_s"] = bench::Ratios::Median(r.anchor_seconds);
    state.counters["peak_MB"] = r.peak_bytes / 1e6;
    const std::string kind = linked ? " names through folder links" : " names";
    bench::Verdict("energy export, " + std::to_string(names) + kind + " of one dump / half of them",
                   r.MedianRatio(), 2.5, bench::Spread(r));
    bench::Note("peak MB of " + std::to_string(names) + kind, r.peak_bytes / 1e6, "",
                "that of one 8 KB dump and the names");
}

void BM_RepeatedDumpNames(benchmark::State& state) {
    RunRepeatedNames(state, false);
}

// Each name spelled otherwise, through the folder links: the dump is known
// by the file it opens.  Measured on a 15-core machine (200,000 names, 3
// rounds): 4.1 s, peak 78 MB (read anew for each spelling it was 4.09 GB),
// the names / half of them 2.03 (1.96..2.24).
void BM_LinkedDumpNames(benchmark::State& state) {
    RunRepeatedNames(state, true);
}

BENCHMARK(BM_RepeatedDumpNames)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LinkedDumpNames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
