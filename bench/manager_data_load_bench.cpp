// Loading a ManagerData.mpd of point records through the point manager,
// side by side with `gzip -dc` of the same file.  The records mix every
// controller point kind and form the loader builds on the main unit (Di,
// Di-P, Do, Do-P, Pi, Pi-P, Ai, Ao), every one with its trend, each at an
// address and identifier of its own, so that the whole registration runs
// for each of them.  Two sizes: 20,000 and 80,000 points.
//
// Each load runs as the program's does, once in a process of its own (a
// fork of the benchmark that has loaded nothing).  TABULON_BENCH_ROUNDS
// rounds (7 unless set), each one `gzip -dc` of the 20,000-point file, a
// load of 20,000 points and one of 80,000, in an order that turns from
// round to round, so that a change of the machine's load touches all
// three alike.  Printed after the table, each as the median of the rounds'
// own ratios with their spread: the load of 20,000 points over gzip's time
// (limit 2) and the load of 80,000 points over that of 20,000 (limit 4.2,
// a straight line with some room).  Counters: the median times, and
// held_per_point (the heap the model holds per point at 20,000).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench/point_records.h"
#include "bench/program_timing.h"
#include "foundation/files/ffs_ops.h"
#include "platform/host_file.h"
#include "points/core/loader/point_config.h"
#include "points/core/pnt_manager.h"

namespace {

namespace fs = std::filesystem;

// The kinds in turn; every point at an address of its own.
std::string ManagerDataText(int points) {
    static const char* const kTags[] = {"Di", "Di-P", "Do", "Do-P", "Pi", "Pi-P", "Ai", "Ao"};
    TextBlockWriter w;
    for (int i = 0; i < points; ++i) {
        const int64_t id = 1 + i;
        const int64_t port_no = i / 1000;
        const int64_t concent = i % 1000;
        const std::string tag = kTags[i % 8];
        if (tag[0] == 'D') {
            bench::Digital(w, tag, id, port_no, concent);
        } else if (tag[0] == 'P') {
            bench::Pulse(w, tag, id, port_no, concent);
        } else if (tag == "Ai") {
            bench::AnalogIn(w, id, port_no, concent);
        } else {
            bench::AnalogOut(w, id, port_no, concent);
        }
    }
    return bench::ManagerDataFile(w.Text(), points);
}

// The controller file system of one size, made once.
const fs::path& Root(int points) {
    static std::map<int, fs::path> roots;
    auto it = roots.find(points);
    if (it == roots.end()) {
        const fs::path dir =
            fs::temp_directory_path() /
            ("manager_data_bench_" + std::to_string(::getpid()) + "_" + std::to_string(points));
        fs::create_directories(dir / "FLASH");
        const std::string text = ManagerDataText(points);
        gzFile out = gzopen((dir / "FLASH/ManagerData.mpd.gz").c_str(), "wb6");
        gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
        gzclose(out);
        if (roots.empty()) {
            std::atexit([] {
                for (const auto& [n, root] : roots) {
                    fs::remove_all(root);
                }
            });
        }
        it = roots.emplace(points, dir).first;
    }
    return it->second;
}

// One load as the program makes it: in a process of its own that has loaded
// nothing before (every page of the model new).  False when the file did not load every point.
struct LoadResult {
    double ms = 0;
    double held_per_point = 0;
    bool ok = false;
};

LoadResult LoadInFreshProcess(int points) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        LoadResult result;
        // The points ask the process's manager while they load.
        CPntManager& manager = *CPntManager::create();
        const size_t before = mallinfo2().uordblks;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = manager.LoadManagerData();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        result.ms = took.count();
        result.ok = ok && manager.GetAllPoints().GetSize() == points;
        result.held_per_point = static_cast<double>(mallinfo2().uordblks - before) / points;
        const bool sent = ::write(pipe_ends[1], &result, sizeof result) == sizeof result;
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    LoadResult result;
    const bool got = child > 0 && ::read(pipe_ends[0], &result, sizeof result) == sizeof result;
    ::close(pipe_ends[0]);
    int status = 0;
    const bool ended = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                       WEXITSTATUS(status) == 0;
    return got && ended ? result : LoadResult{};
}

int Rounds() {
    const char* n = std::getenv("TABULON_BENCH_ROUNDS");
    const long value = n != nullptr ? std::strtol(n, nullptr, 10) : 0;
    return value > 0 ? static_cast<int>(value) : 7;
}

void BM_LoadManagerData(benchmark::State& state) {
    constexpr int kSmall = 20000;
    constexpr int kLarge = 80000;
    const fs::path& small_root = Root(kSmall);
    const fs::path& large_root = Root(kLarge);
    static const PointConfigAnswers kMainUnit{};
    SetPointConfigAnswers(&kMainUnit);
    // Each load's process takes the root set just before its fork.
    auto load = [](const fs::path& root, int points) {
        FfsSetRoot(platform::Utf8ToUtf16(root.string()).c_str());
        return LoadInFreshProcess(points);
    };
    const std::string gzip = "gzip -dc FLASH/ManagerData.mpd.gz";
    bench::Ratios over_gzip;   // load of 20,000 / gzip -dc
    bench::Ratios over_small;  // load of 80,000 / load of 20,000
    double held_per_point = 0;
    for (auto _ : state) {
        for (int round = 0; round < Rounds(); ++round) {
            bench::CommandRun unpacked;
            LoadResult small, large;
            // Three runs in the round's own turn of order.
            for (int step = 0; step < 3; ++step) {
                switch ((step + round) % 3) {
                    case 0:
                        unpacked = bench::RunCommand(small_root.string(), gzip);
                        break;
                    case 1:
                        small = load(small_root, kSmall);
                        break;
                    default:
                        large = load(large_root, kLarge);
                        break;
                }
            }
            if (!unpacked.ok || !small.ok || !large.ok || unpacked.seconds <= 0) {
                state.SkipWithError("gzip failed or a file did not load every point");
                return;
            }
            const double small_s = small.ms / 1000;
            const double large_s = large.ms / 1000;
            over_gzip.program_seconds.push_back(small_s);
            over_gzip.anchor_seconds.push_back(unpacked.seconds);
            over_gzip.ratios.push_back(small_s / unpacked.seconds);
            over_small.program_seconds.push_back(large_s);
            over_small.anchor_seconds.push_back(small_s);
            over_small.ratios.push_back(large_s / small_s);
            held_per_point = small.held_per_point;
        }
    }
    state.counters["gzip_ms"] = bench::Ratios::Median(over_gzip.anchor_seconds) * 1000;
    state.counters["load_20k_ms"] = bench::Ratios::Median(over_gzip.program_seconds) * 1000;
    state.counters["load_80k_ms"] = bench::Ratios::Median(over_small.program_seconds) * 1000;
    state.counters["held_per_point"] = held_per_point;
    bench::Verdict("model load of 20,000 points / gzip -dc, median", over_gzip.MedianRatio(), 2.0,
                   bench::Spread(over_gzip));
    bench::Verdict("model load of 80,000 points / of 20,000, median", over_small.MedianRatio(), 4.2,
                   bench::Spread(over_small));
}
BENCHMARK(BM_LoadManagerData)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
