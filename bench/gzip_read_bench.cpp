// Reading a compressed controller file whole through CUtlFFSFile: open (read
// and inflate) and close.  The file is the one GZIP_READ_FILE names (a path
// ending in ".gz"); without it a 20 MB sample is made once.  bench/gzip_read.sh
// runs this beside `gzip -dc` of the same file.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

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
    return path.string();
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
    for (auto _ : state) {
        CUtlFFSFile reader(true);
        if (reader.Open(path.c_str(), kFfsRead) != 0) {
            state.SkipWithError("the file does not open");
            return;
        }
        bytes += reader.GetSize();
        benchmark::DoNotOptimize(reader.GetSize());
        reader.Close();
    }
    state.SetBytesProcessed(bytes);
    if (given == nullptr) {
        fs::remove(file);
    }
}
BENCHMARK(BM_ReadCompressedFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
