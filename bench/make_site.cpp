// Writes a benchmark site into a folder and leaves it there, for the scripts
// that run the program on it many times:
//   bench_make_site history DIR [RECORDS]  the history site (2,000,000 lines)
//   bench_make_site energy DIR [POINTS]    the energy-data site (2,000 points)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/energy_bench_site.h"
#include "bench/history_bench_site.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s history|energy DIR [COUNT]\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const std::filesystem::path dir = argv[2];
    const long count = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 0;
    if (kind == "history") {
        bench::WriteHistorySettings(dir, true);
        bench::WriteHistoryDump(dir / "DBdata/dump.txt", count > 0 ? count : 2000000);
        return 0;
    }
    if (kind == "energy") {
        bench::WriteEnergySite(dir, count > 1 ? static_cast<int>(count) : 2000);
        return 0;
    }
    std::fprintf(stderr, "unknown site: %s\n", kind.c_str());
    return 2;
}
