// Reading a compressed controller file whole through CUtlFFSFile: open (read
// and inflate) and close.  The file is the one GZIP_READ_FILE names (a path
// ending in ".gz"); without it a 60 MB sample is made once
// and kept until the process ends.  The best read is set beside the best of
// 5 runs of `gzip -dc` of the same file (limit 1.30); bench/gzip_read.sh
// does the same with the median of repetitions.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench/program_timing.h"
#include "foundation/files/ffs_ops.h"
#include "foundation/files/utl_ffs.h"
#include "platform/host_file.h"

namespace {

namespace fs = std::filesystem;

// A sample of text lines (numbers, names, states) written with zlib's gzip.
std::string MakeSample() {
    const fs::path path =
        fs::temp_directory_path() / ("gzip_read_sample_" + std::to_string(::getpid()) + ".gz");
    gzFile out = gzopen(path.c_str(), "wb6");
    std::mt19937 random(1);
    auto next = [&](unsigned range) { return static_cast<unsigned>(random() % range); };
    char line[96];
    for (size_t written = 0; written < (60u << 20);) {
        const int n =
            std::snprintf(line, sizeof line, "%zu\t%u\t%u.%03u\tPoint-%u\t%s\n", written,
                          next(100000), next(1000), next(1000), next(5000), next(2) ? "ON" : "OFF");
        gzwrite(out, line, static_cast<unsigned>(n));
        written += static_cast<size_t>(n);
    }
    gzclose(out);
    // The sample serves every run of the benchmark (the calibrating one,
    // each repetition) and goes with the process.
    static std::string made;
    made = path.string();
    std::atexit([] { std::remove(made.c_str()); });
    return made;
}

void BM_ReadCompressedFile(benchmark::State& state) {
    const char* given = std::getenv("GZIP_READ_FILE");
    static const std::string file = given != nullptr ? std::string(given) : MakeSample();
    const fs::path full = fs::absolute(file);
    std::string name = full.filename().string();
    if (name.size() < 4 || name.substr(name.size() - 3) != ".gz") {
        state.SkipWithError("GZIP_READ_FILE must end in .gz");
        return;
    }
    name.resize(name.size() - 3);
    FfsSetRoot(platform::Utf8ToUtf16(full.parent_path().string()).c_str());
    const std::string path = "/" + name;
    int64_t bytes = 0;
    double best_read = 1e30;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CUtlFFSFile reader(true);
        if (reader.Open(path.c_str(), kFfsRead) != 0) {
            state.SkipWithError("the file does not open");
            return;
        }
        bytes += reader.GetSize();
        benchmark::DoNotOptimize(reader.GetSize());
        // A file opened to read loses nothing on close.
        (void)reader.Close();
        best_read = std::min(
            best_read,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(bytes);
    // `gzip -dc` of the same file, best of 5, beside the best read.
    double best_gzip = 1e30;
    for (int run = 0; run < 5; ++run) {
        const bench::CommandRun gzip =
            bench::RunCommand(full.parent_path().string(), "gzip -dc '" + full.string() + "'");
        if (!gzip.ok) {
            state.SkipWithError("gzip -dc failed");
            return;
        }
        best_gzip = std::min(best_gzip, gzip.seconds);
    }
    state.counters["gzip_ms"] = best_gzip * 1e3;
    state.counters["ratio"] = best_read / best_gzip;
    bench::Verdict("compressed read / gzip -dc, best runs", best_read / best_gzip, 1.30);
}
BENCHMARK(BM_ReadCompressedFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
