// The energy-data export by the whole program beside `cp` and `sort` of the
// same dump files, run alternately in one run.
//
// The site: a ManagerData.mpd of TABULON_BENCH_ENERGY_POINTS managed points
// (2,000 unless set), half controller digital inputs and half controller
// pulse inputs, each in its category area, and one dump row an hour for each
// point for 30 days of August 2023 (30 daily files).  TABULON_BENCH_ROUNDS
// rounds (5 unless set) each time
//   the program: mode 2 of the built program (load, read the dumps, write the
//                CSV file);
//   the anchor:  cp of the dump files, then sort of them to one file;
// both held alike to the processors TABULON_BENCH_CPUS (0-4 unless set), so
// that the figure holds on a larger machine too.
// Printed: the median of program / anchor with its spread (limit 0.25).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/point_records.h"
#include "bench/program_timing.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDays = 30;
constexpr int kHours = 24;

int PointCount() {
    const char* n = std::getenv("TABULON_BENCH_ENERGY_POINTS");
    const long value = n != nullptr ? std::strtol(n, nullptr, 10) : 0;
    return value > 1 ? static_cast<int>(value) : 2000;
}

// An area record: its identifier, name, members {type, identifier} and
// parent marker.
void Area(TextBlockWriter& w, int64_t id, const std::u16string& name,
          const std::vector<std::pair<int64_t, int64_t>>& members, int64_t parent) {
    w.Head("Area", 0).Head("ACom", 0).Int(id).Int(1000).Int(0).Int(0);
    w.Hex(name, 32).Hex(u"", 50).End("ACom").Int(static_cast<int64_t>(members.size()));
    for (const auto& [type, member] : members) {
        w.Int(type).Int(member);
    }
    w.Int(parent).End("Area");
}

struct Site {
    fs::path dir;
    uint64_t dump_bytes = 0;
};

// Odd identifiers are digital inputs, even ones pulse inputs.
const Site& GetSite() {
    static const Site site = [] {
        const int points = PointCount();
        Site s;
        const char* base = std::getenv("TABULON_BENCH_DIR");
        s.dir = fs::path(base != nullptr ? base : fs::temp_directory_path().string()) /
                ("tabulon-energy-bench-" + std::to_string(::getpid()));
        fs::create_directories(s.dir / "DBdata/sflfs/FLASH");
        TextBlockWriter records;
        std::vector<std::pair<int64_t, int64_t>> digital, pulse;
        for (int id = 1; id <= points; ++id) {
            if (id % 2 == 1) {
                bench::Digital(records, "Di", id, id / 1000, id % 1000);
                digital.emplace_back(2, id);
            } else {
                bench::Pulse(records, "Pi", id, id / 1000, id % 1000);
                pulse.emplace_back(2, id);
            }
        }
        TextBlockWriter areas;
        Area(areas, 0, u"", {{1, 4}, {1, 6}}, -1);
        Area(areas, 4, u"Digital", digital, 0);
        Area(areas, 6, u"Pulse", pulse, 0);
        const std::string model = bench::ManagerDataFile(records.Text(), points, areas.Text(), 3);
        gzFile out = gzopen((s.dir / "DBdata/sflfs/FLASH/ManagerData.mpd.gz").c_str(), "wb6");
        gzwrite(out, model.data(), static_cast<unsigned>(model.size()));
        gzclose(out);

        std::string names;
        for (int day = 1; day <= kDays; ++day) {
            char name[32];
            std::snprintf(name, sizeof name, "day%02d.txt", day);
            names += std::string(name) + "\n";
            std::ofstream dump(s.dir / "DBdata" / name, std::ios::binary);
            char line[96];
            for (int hour = 0; hour < kHours; ++hour) {
                for (int id = 1; id <= points; ++id) {
                    const int n =
                        id % 2 == 0
                            ? std::snprintf(line, sizeof line, "%d\t202308%02d%02d0000\t%d.%02d\n",
                                            id, day, hour, (day * 24 + hour) * 3, id % 100)
                            : std::snprintf(line, sizeof line, "%d\t202308%02d%02d0000\t%d\t%d\n",
                                            id, day, hour, (id + hour) % 61, hour % 7);
                    dump.write(line, n);
                    s.dump_bytes += static_cast<uint64_t>(n);
                }
            }
        }
        std::ofstream(s.dir / "DBdata/conv.conf", std::ios::binary)
            << "2\n0\n-1\n-1\n1700000000\n1690000000\n1695000000\nSite\nVer3.12.00\n1\n"
               "2 0 0 0 0 0 1\n0\n"
            << names;
        std::atexit([] { fs::remove_all(GetSite().dir); });
        return s;
    }();
    return site;
}

void BM_EnergyExportVsCpAndSort(benchmark::State& state) {
    const Site& site = GetSite();
    const char* cpus = std::getenv("TABULON_BENCH_CPUS");
    const std::string pin = std::string("taskset -c ") + (cpus != nullptr ? cpus : "0-4") + " ";
    const std::string program = pin + "'" + TABULON_BINARY + "'";
    const std::string anchor = pin +
                               "sh -c 'rm -rf copy && mkdir copy && cp DBdata/day*.txt copy/ && "
                               "sort DBdata/day*.txt > sorted.txt'";
    const int rounds = [] {
        const char* n = std::getenv("TABULON_BENCH_ROUNDS");
        const long value = n != nullptr ? std::strtol(n, nullptr, 10) : 0;
        return value > 0 ? static_cast<int>(value) : 5;
    }();
    bench::Ratios r;
    for (auto _ : state) {
        if (!bench::Alternate(site.dir.string(), program, anchor, rounds, &r)) {
            state.SkipWithError("the program or cp and sort failed");
            return;
        }
    }
    state.counters["dump_MB"] = static_cast<double>(site.dump_bytes) / 1e6;
    state.counters["program_s"] = bench::Ratios::Median(r.program_seconds);
    state.counters["cp_sort_s"] = bench::Ratios::Median(r.anchor_seconds);
    state.counters["time_ratio"] = r.MedianRatio();
    bench::Verdict(
        "energy export / (cp + sort), median, " + std::to_string(PointCount()) + " points",
        r.MedianRatio(), 0.25, bench::Spread(r));
}
BENCHMARK(BM_EnergyExportVsCpAndSort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
