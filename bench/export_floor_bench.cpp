// The exports beside their floor, the least any program doing their job has
// to do: read its inputs once and write its output file durably.  The floor
// of a run is `cat` of the run's inputs, then the very CSV file the run
// wrote written again and pushed to the medium (dd with fdatasync).
//
// The sites, made once in a scratch folder below TABULON_BENCH_DIR (default:
// the temporary folder) and removed at the end:
//   history: a dump of TABULON_BENCH_HISTORY_RECORDS lines (2,000,000 unless
//            set), mode 1 of the built program;
//   energy:  TABULON_BENCH_ENERGY_POINTS managed points (2,000 unless set),
//            30 daily dumps, mode 2.
// TABULON_BENCH_ROUNDS rounds (9 unless set) each, after one run of the
// program not counted (which writes the CSV file the floor writes again),
// program and floor alternately, both held to the same processors:
// TABULON_BENCH_CPUS (0-4 unless set), and for the history export a
// second time to processor 0 alone.  Printed for each: the median of
// program / floor with its spread, with the limit where there is one
// (history 1.4, energy 1.3; none on one processor), and the medians of
// the seconds beside it.  TABULON_BENCH_PROGRAM runs another build of the
// program (an older one, to compare) in place of the one built here.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/energy_bench_site.h"
#include "bench/history_bench_site.h"
#include "bench/program_timing.h"

namespace {

namespace fs = std::filesystem;

struct Site {
    fs::path dir;
    std::string inputs;  // the input files, as the floor's cat names them
    std::string csv;     // the file the program writes
    bool ok = false;
};

fs::path ScratchFolder() {
    const char* base = std::getenv("TABULON_BENCH_DIR");
    return fs::path(base != nullptr ? base : fs::temp_directory_path().string()) /
           ("tabulon-floor-bench-" + std::to_string(::getpid()));
}

std::string Program() {
    const char* other = std::getenv("TABULON_BENCH_PROGRAM");
    return std::string("'") + (other != nullptr ? other : TABULON_BINARY) + "'";
}

// The one CSV file in the site after a run of the program, or "".
std::string RunOnce(const fs::path& dir) {
    if (!bench::RunCommand(dir.string(), Program()).ok) {
        return "";
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".csv" && entry.path().filename() != "floor.csv") {
            return entry.path().filename().string();
        }
    }
    return "";
}

const Site& HistorySite() {
    static const Site site = [] {
        Site s;
        s.dir = ScratchFolder() / "history";
        bench::WriteHistorySettings(s.dir, true);
        bench::WriteHistoryDump(s.dir / "DBdata/dump.txt",
                                bench::EnvNumber("TABULON_BENCH_HISTORY_RECORDS", 2000000));
        s.inputs = "DBdata/conv.conf DBdata/dump.txt";
        s.csv = RunOnce(s.dir);
        s.ok = !s.csv.empty();
        return s;
    }();
    return site;
}

const Site& EnergySite() {
    static const Site site = [] {
        Site s;
        s.dir = ScratchFolder() / "energy";
        bench::WriteEnergySite(
            s.dir, static_cast<int>(bench::EnvNumber("TABULON_BENCH_ENERGY_POINTS", 2000)));
        s.inputs = "DBdata/conv.conf DBdata/sflfs/FLASH/ManagerData.mpd.gz DBdata/day*.txt";
        s.csv = RunOnce(s.dir);
        s.ok = !s.csv.empty();
        return s;
    }();
    return site;
}

const bool removed_at_exit = [] {
    std::atexit([] {
        std::error_code error;
        fs::remove_all(ScratchFolder(), error);
    });
    return true;
}();

void RunAgainstFloor(benchmark::State& state, const Site& site, const std::string& what,
                     const std::string& cpus, double limit) {
    if (!site.ok) {
        state.SkipWithError("the program's first run failed");
        return;
    }
    const std::string pin = "taskset -c " + cpus + " ";
    const std::string program = pin + Program();
    const std::string floor = pin + "cat " + site.inputs + " >/dev/null && " + pin + "dd if='" +
                              site.csv +
                              "' of=floor.csv bs=4M conv=fdatasync status=none && rm floor.csv";
    const int rounds = static_cast<int>(bench::EnvNumber("TABULON_BENCH_ROUNDS", 9));
    bench::Ratios r;
    for (auto _ : state) {
        if (!bench::Alternate(site.dir.string(), program, floor, rounds, &r)) {
            state.SkipWithError("the program or the floor failed");
            return;
        }
    }
    const double program_s = bench::Ratios::Median(r.program_seconds);
    const double floor_s = bench::Ratios::Median(r.anchor_seconds);
    state.counters["program_s"] = program_s;
    state.counters["floor_s"] = floor_s;
    state.counters["ratio"] = r.MedianRatio();
    char seconds[96];
    std::snprintf(seconds, sizeof seconds, " [median %.3f s, floor %.3f s]", program_s, floor_s);
    const std::string line = what + " / floor, median, processors " + cpus;
    if (limit > 0) {
        bench::Verdict(line, r.MedianRatio(), limit, bench::Spread(r) + seconds);
    } else {
        bench::Note(line, r.MedianRatio(), bench::Spread(r) + seconds, "no limit");
    }
}

std::string Cpus() {
    const char* cpus = std::getenv("TABULON_BENCH_CPUS");
    return cpus != nullptr ? cpus : "0-4";
}

void BM_HistoryExportVsFloor(benchmark::State& state) {
    RunAgainstFloor(state, HistorySite(), "history export", Cpus(), 1.4);
}

void BM_HistoryExportOneCoreVsFloor(benchmark::State& state) {
    RunAgainstFloor(state, HistorySite(), "history export", "0", 0);
}

void BM_EnergyExportVsFloor(benchmark::State& state) {
    RunAgainstFloor(state, EnergySite(), "energy export", Cpus(), 1.3);
}

}  // namespace

BENCHMARK(BM_HistoryExportVsFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_HistoryExportOneCoreVsFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_EnergyExportVsFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
