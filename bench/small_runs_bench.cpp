// Two small jobs of the whole program beside a C++ program that only prints
// a line (the floor of starting a process here): a history export of 10
// records (mode 1) and a copy of a small file (mode 0).  Beside them, with
// no limit, a program that prints the line and writes a file of the history
// run's size as the run writes its output (pushed to the medium, renamed
// over the old one): what the output alone adds to that floor here.
//
// Each job runs in a site of its own made once in the temporary folder.
// TABULON_BENCH_ROUNDS rounds (101 unless set) after one round not counted;
// in each round the program and the floor run once each, started straight
// (no shell between), the one first that was second the round before, so
// that a change of the machine's load touches both alike.  Printed after
// the table, for each job: the median of the rounds' wall-time ratios with
// their spread (limit 2).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/program_timing.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int Rounds() {
    const char* n = std::getenv("TABULON_BENCH_ROUNDS");
    const long value = n != nullptr ? std::strtol(n, nullptr, 10) : 0;
    return value > 0 ? static_cast<int>(value) : 101;
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The two sites below one scratch folder, removed at exit.
const fs::path& Sites() {
    static const fs::path root = [] {
        const fs::path dir =
            fs::temp_directory_path() / ("small_runs_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir / "history/DBdata");
        fs::create_directories(dir / "copy/DBdata");
        // The history site: ten "Start Up" records, every record exported.
        std::string dump;
        for (int key = 1; key <= 10; ++key) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "%d\t2023111422132%d\t0\t0\t0\t605028353\t4\t0\t\t0\t0\t0\t\t0\t0\t\t0\t0"
                          "\t0\t0\n",
                          key, key % 10);
            dump += line;
        }
        WriteFile(dir / "history/DBdata/dump.txt", dump);
        WriteFile(dir / "history/DBdata/conv.conf",
                  "1\n0\n-1\n-1\n1700000000\n1690000000\n1695000000\nSite\nVer3.12.00\n1\n2 0 0 "
                  "0 0 0 1\n1\ndump.txt\n");
        // The copy site: a file of a few lines.
        WriteFile(dir / "copy/DBdata/sample.dat", "a small file\nof three\nlines\n");
        WriteFile(dir / "copy/DBdata/conv.conf", "0\n2 0 0 0 0 0 1\nsample.dat\n");
        return dir;
    }();
    // Registered after the folder's name, so it runs before the name goes.
    static const bool removed_at_exit = [] {
        std::atexit([] {
            std::error_code error;
            fs::remove_all(root, error);
        });
        return true;
    }();
    (void)removed_at_exit;
    return root;
}

// The program run straight in the folder, its output thrown away; the wall
// seconds from its start to its end, or a negative value when it failed.
double RunStraight(const fs::path& folder, const char* program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {program, nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child) {
        return -1;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1;
}

// The program against the floor in the site; a limit of 0 makes the ratio
// a note.
void BM_SmallRun(benchmark::State& state, const char* site, const char* what,
                 const char* program_path, double limit) {
    const fs::path folder = Sites() / site;
    bench::Ratios r;
    for (auto _ : state) {
        for (int round = -1; round < Rounds(); ++round) {
            double program = 0;
            double floor = 0;
            if (round % 2 == 0) {
                program = RunStraight(folder, program_path);
                floor = RunStraight(folder, TABULON_PRINT_LINE);
            } else {
                floor = RunStraight(folder, TABULON_PRINT_LINE);
                program = RunStraight(folder, program_path);
            }
            if (program <= 0 || floor <= 0) {
                state.SkipWithError("a run failed");
                return;
            }
            if (round < 0) {
                continue;  // the warm-up round
            }
            r.program_seconds.push_back(program);
            r.anchor_seconds.push_back(floor);
            r.ratios.push_back(program / floor);
        }
    }
    state.counters["program_ms"] = bench::Ratios::Median(r.program_seconds) * 1000;
    state.counters["line_ms"] = bench::Ratios::Median(r.anchor_seconds) * 1000;
    const std::string measured =
        std::string(what) + " / a program that prints a line, wall, median";
    if (limit > 0) {
        bench::Verdict(measured, r.MedianRatio(), limit, bench::Spread(r));
    } else {
        bench::Note(measured, r.MedianRatio(), bench::Spread(r), "no limit: the output's own cost");
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_SmallRun, history, "history", "history run of 10 records", TABULON_BINARY, 2.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SmallRun, output, "history",
                  "printing a line and writing a 642-byte file as the history run does",
                  TABULON_OUTPUT_FLOOR, 0.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SmallRun, copy, "copy", "copy of a small file", TABULON_BINARY, 2.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
