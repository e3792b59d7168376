// The energy-data export of 1,000 managed points with one dump row an hour
// for 31 days (744,000 dump lines in 31 daily files), beside `cp` and `sort`
// of the same dump files, timed in the same run.  The points stand in for the
// point model: 500 controller digital inputs and 500 controller pulse inputs.
//
// Counters of BM_EnergyExport: x_cp_sort is the export's time over the time
// of cp + sort (the mean of BM_CpAndSort's way, measured again here);
// peak_rss_over_dump is the process's peak resident size over the dump
// files' size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/conv_conf.h"
#include "app/energy_export/fake_managed_points.h"
#include "app/energy_export/point_data_export.h"
#include "foundation/messages/string_manager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPoints = 1000;
constexpr int kDays = 31;
constexpr int kHours = 24;

struct Site {
    fs::path dir;
    uint64_t dump_bytes = 0;
};

// The working directory with DBdata/dayNN.txt, made once.
const Site& GetSite() {
    static const Site site = [] {
        Site s;
        s.dir = fs::temp_directory_path() /
                ("energy_export_bench_" + std::to_string(std::random_device()()));
        fs::create_directories(s.dir / "DBdata");
        for (int day = 1; day <= kDays; ++day) {
            char name[32];
            std::snprintf(name, sizeof name, "day%02d.txt", day);
            std::ofstream out(s.dir / "DBdata" / name, std::ios::binary);
            char line[96];
            for (int hour = 0; hour < kHours; ++hour) {
                for (int id = 1; id <= kPoints; ++id) {
                    const int n =
                        id % 2 == 0
                            ? std::snprintf(line, sizeof line, "%d\t202612%02d%02d0000\t%d.%02d\n",
                                            id, day, hour, (day * 24 + hour) * 3, id % 100)
                            : std::snprintf(line, sizeof line, "%d\t202612%02d%02d0000\t%d\t%d\n",
                                            id, day, hour, (id + hour) % 61, hour % 7);
                    out.write(line, n);
                    s.dump_bytes += static_cast<uint64_t>(n);
                }
            }
        }
        return s;
    }();
    return site;
}

double CpAndSortSeconds() {
    const Site& site = GetSite();
    const std::string dir = site.dir.string();
    const std::string command = "cd '" + dir +
                                "' && rm -rf copy && mkdir copy && cp DBdata/day*.txt copy/ && "
                                "sort DBdata/day*.txt > sorted.txt";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
        return -1;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CpAndSort(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = CpAndSortSeconds();
        if (seconds < 0) {
            state.SkipWithError("cp or sort failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<int64_t>(GetSite().dump_bytes) * state.iterations());
}
BENCHMARK(BM_CpAndSort)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_EnergyExport(benchmark::State& state) {
    const Site& site = GetSite();
    const fs::path previous = fs::current_path();
    fs::current_path(site.dir);
    CStringManager catalogue;
    FakeManagedPoints& points = FakeManagedPoints::Get();
    points.Install();
    for (int id = 1; id <= kPoints; ++id) {
        char16_t name[16];
        for (int k = 0, v = id; k < 4; ++k, v /= 10) {
            name[3 - k] = static_cast<char16_t>(u'0' + v % 10);
        }
        name[4] = 0;
        const bool pulse = id % 2 == 0;
        points.Add({id, pulse ? 5 : 4, 0, 0, std::u16string(pulse ? u"Meter " : u"Door ") + name},
                   pulse ? 6 : 4);
    }
    ConvConf_t conf;
    conf.mode = 2;
    conf.export_time = 1798761600;
    conf.period_start = 1796083200;
    conf.period_end = 1798675200;
    conf.controller_name = u"Bench";
    conf.version = u"Ver3.12.00";
    conf.user_no = 10;
    for (int day = 1; day <= kDays; ++day) {
        char name[32];
        std::snprintf(name, sizeof name, "day%02d.txt", day);
        conf.files.push_back(std::u16string(name, name + std::char_traits<char>::length(name)));
    }
    double export_seconds = 0;
    for (auto _ : state) {
        CEnergyTableStore store;
        CJobWatlyOutputCsvForPntData csv_export;
        std::u16string text;
        const auto start = std::chrono::steady_clock::now();
        const int32_t status = ExportEnergyPointData(
            conf, [] { return false; }, store, csv_export, &text);
        export_seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 1) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    const double cp_sort = CpAndSortSeconds();
    const double per_run = export_seconds / static_cast<double>(state.iterations());
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;
    state.counters["dump_MB"] = static_cast<double>(site.dump_bytes) / 1e6;
    state.counters["cp_sort_ms"] = cp_sort * 1e3;
    state.counters["x_cp_sort"] = per_run / cp_sort;
    state.counters["peak_rss_MB"] = peak / 1e6;
    state.counters["peak_rss_over_dump"] = peak / static_cast<double>(site.dump_bytes);
    state.SetBytesProcessed(static_cast<int64_t>(site.dump_bytes) * state.iterations());
    FakeManagedPoints::Uninstall();
    fs::current_path(previous);
}
BENCHMARK(BM_EnergyExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
