// Loading a ManagerData.mpd of point records through the point manager,
// side by side with `gzip -dc` of the same file.  The records mix every
// controller point kind and form the loader builds on the main unit (Di,
// Di-P, Do, Do-P, Pi, Pi-P, Ai, Ao), every one with its trend, each at an
// address and identifier of its own, so that the whole registration runs
// for each of them.  Two sizes: 5,000 and 20,000 points.
//
// Each load runs as the program's does, once in a process of its own (a
// fork of the benchmark that has loaded nothing).  Counters: gzip_ms (best of 5 runs of `gzip
// -dc`), load_ms (best of 5 loads), ratio = load_ms / gzip_ms, held_per_point (the heap the model
// holds per point).  Printed after the table: the ratio at each size (limit 3) and the load of
// 20,000 points over that of 5,000 (limit 4.5).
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

double GzipMilliseconds(const fs::path& root) {
    const std::string command =
        "gzip -dc '" + (root / "FLASH/ManagerData.mpd.gz").string() + "' >/dev/null";
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            return -1.0;
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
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

void BM_LoadManagerData(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const fs::path& root = Root(points);
    FfsSetRoot(platform::Utf8ToUtf16(root.string()).c_str());
    static const PointConfigAnswers kMainUnit{};
    SetPointConfigAnswers(&kMainUnit);
    const double gzip_ms = GzipMilliseconds(root);
    double held_per_point = 0;
    double load_ms = 1e30;
    for (auto _ : state) {
        const LoadResult load = LoadInFreshProcess(points);
        if (!load.ok) {
            state.SkipWithError("the file did not load every point");
            return;
        }
        load_ms = std::min(load_ms, load.ms);
        held_per_point = load.held_per_point;
    }
    state.counters["points"] = points;
    state.counters["gzip_ms"] = gzip_ms;
    state.counters["load_ms"] = load_ms;
    state.counters["ratio"] = load_ms / gzip_ms;
    state.counters["held_per_point"] = held_per_point;
    static double load_5000_ms = 0;
    const std::string size = std::to_string(points) + " points";
    bench::Verdict("model load / gzip -dc, best runs, " + size, load_ms / gzip_ms, 3.0);
    if (points == 5000) {
        load_5000_ms = load_ms;
    } else if (points == 20000 && load_5000_ms > 0) {
        bench::Verdict("model load of 20,000 points / of 5,000", load_ms / load_5000_ms, 4.5);
    }
}
BENCHMARK(BM_LoadManagerData)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
