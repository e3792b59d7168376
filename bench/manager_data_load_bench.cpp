// Loading a ManagerData.mpd of 5,000 items through the point manager, side
// by side with `gzip -dc` of the same file.  No point kind is built yet, so
// the items are BACnet devices ("BACnetDev"), the block the loader reads
// just before the points, each a model object of its own with its lock and
// its point list.  Counters: the ratio to `gzip -dc` (best of 5 runs), and
// the heap bytes the load holds per item beyond the item's own record.
// bench/manager_data_load.sh checks both limits.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/files/ffs_ops.h"
#include "platform/host_file.h"
#include "points/core/loader/point_config.h"
#include "points/core/pnt_manager.h"
#include "points/io/bacnet_dev/bacnet_dev.h"

namespace {

namespace fs = std::filesystem;

constexpr int kItems = 5000;

std::string ManagerDataText() {
    std::string text = ":S\nAll\n2\n:S\nManager\n1\n1\n1\n1\n101\n:Manager\n";
    text += ":S\nBlockPort\n0\n:BlockPort\n";
    text += ":S\nBACnetDev\n" + std::to_string(kItems) + "\n";
    for (int i = 0; i < kItems; ++i) {
        text += ":S\nBACnetDev\n0\n" + std::to_string(0x2000000 + i) + "\n" +
                std::to_string(i % 7) + "\n" + std::to_string(i * 3) + "\n-1\n:BACnetDev\n";
    }
    text += ":BACnetDev\n";
    for (const char* block : {"BlockPnt", "BlockGrp", "BlockSeqPort", "BlockArea"}) {
        text += std::string(":S\n") + block + "\n0\n:" + block + "\n";
    }
    return text;
}

// The controller file system of the benchmark, made once.
const fs::path& Root() {
    static const fs::path root = [] {
        const fs::path dir =
            fs::temp_directory_path() / ("manager_data_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir / "FLASH");
        const std::string text = ManagerDataText();
        gzFile out = gzopen((dir / "FLASH/ManagerData.mpd.gz").c_str(), "wb6");
        gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
        gzclose(out);
        std::atexit([] { fs::remove_all(Root()); });
        return dir;
    }();
    return root;
}

double GzipMilliseconds() {
    const std::string command =
        "gzip -dc '" + (Root() / "FLASH/ManagerData.mpd.gz").string() + "' >/dev/null";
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

void BM_LoadManagerData(benchmark::State& state) {
    FfsSetRoot(platform::Utf8ToUtf16(Root().string()).c_str());
    static const PointConfigAnswers kMainUnit{};
    SetPointConfigAnswers(&kMainUnit);
    const double gzip_ms = GzipMilliseconds();
    double held_per_item = 0;
    double load_ms = 1e30;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        CPntManager manager;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = manager.LoadManagerData();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        load_ms = std::min(load_ms, took.count());
        if (!ok || manager.GetBACnetDevList().GetSize() != kItems) {
            state.SkipWithError("the file did not load");
            return;
        }
        const double held = static_cast<double>(mallinfo2().uordblks - before);
        held_per_item = held / kItems - static_cast<double>(sizeof(BACnetDevRec_t));
    }
    state.counters["gzip_ms"] = gzip_ms;
    state.counters["load_ms"] = load_ms;
    state.counters["ratio"] = load_ms / gzip_ms;
    state.counters["held_per_item"] = held_per_item;
}
BENCHMARK(BM_LoadManagerData)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
