// The tool's data-file copy beside the system's cp on the same file.
//
// The file (1 GiB unless TABULON_BENCH_COPY_MB says otherwise) is made once
// in a scratch folder below TABULON_BENCH_DIR (default: the temporary
// folder); each iteration copies it from DBdata/ into the working directory
// with the target removed beforehand, so both sides write a new file.  The
// tool's copy is timed without the progress display's one-second ticks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/conv_conf.h"
#include "app/tabulon_job.h"

namespace fs = std::filesystem;

namespace {

class CopySite {
public:
    CopySite() {
        const char* base = std::getenv("TABULON_BENCH_DIR");
        dir_ = fs::path(base != nullptr ? base : fs::temp_directory_path().string()) /
               ("tabulon-copy-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_ / "DBdata");
        const char* mb = std::getenv("TABULON_BENCH_COPY_MB");
        const size_t total = (mb != nullptr ? std::strtoull(mb, nullptr, 10) : 1024) << 20;
        std::vector<char> chunk(8 << 20);
        std::mt19937_64 random(7);
        std::ofstream out(dir_ / "DBdata/big.bin", std::ios::binary);
        for (size_t done = 0; done < total; done += chunk.size()) {
            for (size_t i = 0; i < chunk.size(); i += 8) {
                const uint64_t v = random();
                std::memcpy(&chunk[i], &v, 8);
            }
            out.write(chunk.data(),
                      static_cast<std::streamsize>(std::min(chunk.size(), total - done)));
        }
        out.close();
        fs::current_path(dir_);
        bytes_ = total;
    }
    ~CopySite() {
        std::error_code error;
        fs::current_path(fs::temp_directory_path(), error);
        fs::remove_all(dir_, error);
    }
    size_t bytes() const { return bytes_; }

private:
    fs::path dir_;
    size_t bytes_ = 0;
};

CopySite& Site() {
    static CopySite site;
    return site;
}

void RemoveTarget() {
    std::error_code error;
    fs::remove("big.bin", error);
}

void BM_TabulonCopy(benchmark::State& state) {
    ConvConf_t conf;
    conf.files.push_back(u"big.bin");
    for (auto _ : state) {
        state.PauseTiming();
        RemoveTarget();
        CTabulonJob job(conf);
        state.ResumeTiming();
        std::u16string text;
        if (job.CopyDataFile(&text) != kJobDone) {
            state.SkipWithError("copy failed");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Site().bytes()));
}

void BM_Cp(benchmark::State& state) {
    const char* command = "cp DBdata/big.bin big.bin";
    for (auto _ : state) {
        state.PauseTiming();
        RemoveTarget();
        state.ResumeTiming();
        if (std::system(command) != 0) {
            state.SkipWithError(command);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Site().bytes()));
}

struct Setup {
    Setup() { Site(); }
};

}  // namespace

BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_TabulonCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

static Setup g_setup;
