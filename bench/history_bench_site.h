// The scratch folder of the history benchmarks: below TABULON_BENCH_DIR
// (default: the temporary folder), with the input folder and a settings file
// of mode 1 (user 1, English, the dump "dump.txt"); removed at the end.  And
// the large dump they read.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "history/event_table.h"

namespace bench {

// A positive number from the environment, or the fallback.
inline int64_t EnvNumber(const char* name, int64_t fallback) {
    const char* n = std::getenv(name);
    const long long value = n != nullptr ? std::strtoll(n, nullptr, 10) : 0;
    return value > 0 ? value : fallback;
}

// The settings file of mode 1 that HistoryBenchFolder writes, into the
// folder's DBdata/ (made when missing).
inline void WriteHistorySettings(const std::filesystem::path& dir, bool include_optional) {
    std::filesystem::create_directories(dir / "DBdata");
    std::ofstream(dir / "DBdata/conv.conf", std::ios::binary)
        << "1\n0\n-1\n-1\n1700000000\n1690000000\n1695000000\nSite\nVer3.12.00\n1\n"
           "2 0 0 0 0 0 1\n"
        << (include_optional ? "1" : "0") << "\ndump.txt\n";
}

class HistoryBenchFolder {
public:
    // include_optional: the records of bit 30 are exported too.
    HistoryBenchFolder(const std::string& name, bool include_optional) {
        const char* base = std::getenv("TABULON_BENCH_DIR");
        dir_ =
            std::filesystem::path(base != nullptr ? base : std::filesystem::temp_directory_path()) /
            (name + "-" + std::to_string(::getpid()));
        WriteHistorySettings(dir_, include_optional);
    }
    ~HistoryBenchFolder() {
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    HistoryBenchFolder(const HistoryBenchFolder&) = delete;
    HistoryBenchFolder& operator=(const HistoryBenchFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// A dump of that many lines (about 120 bytes each), their keys 1..records in
// random order and every event one whose text is a message of the catalogue
// (plain, with the port, the point texts, the error code or the e-mail
// details); the same lines for the same count.
inline void WriteHistoryDump(const std::filesystem::path& file, int64_t records) {
    std::vector<uint32_t> codes;
    for (const EventTableEntry_t& e : kEventTable) {
        if (e.handler.kind != EventHandlerKind::kFormatter) {
            codes.push_back(e.code);
        }
    }
    std::vector<int64_t> keys(static_cast<size_t>(records));
    std::iota(keys.begin(), keys.end(), int64_t{1});
    std::mt19937_64 random(20);
    std::shuffle(keys.begin(), keys.end(), random);
    std::ofstream out(file, std::ios::binary);
    std::vector<char> line(512);
    for (int64_t key : keys) {
        const uint32_t code = codes[random() % codes.size()];
        const int kind = static_cast<int>(random() % 6);
        const int n = std::snprintf(
            line.data(), line.size(),
            "%lld\t2023%02d%02d%02d%02d%02d\t0\t0\t0\t%u\t%d\t%d\tIndoor unit "
            "%03d\t%d\t%d\t%d\t"
            "mail%03d@site.example\t%d\t%d\tOperator%02d\t%d\t%d\t%d\t%d\n",
            static_cast<long long>(key), static_cast<int>(1 + random() % 12),
            static_cast<int>(1 + random() % 28), static_cast<int>(random() % 24),
            static_cast<int>(random() % 60), static_cast<int>(random() % 60), code, kind,
            kind == 3 ? static_cast<int>(random() % 4700) : static_cast<int>(random() % 1000),
            static_cast<int>(random() % 1000), static_cast<int>(random() % 100),
            static_cast<int>(random() % 100), static_cast<int>(1 + random() % 34),
            static_cast<int>(random() % 1000), static_cast<int>(random() % 22),
            static_cast<int>(random() % 20), static_cast<int>(random() % 100),
            static_cast<int>(random() % 16), static_cast<int>(random() % 64),
            static_cast<int>(random() % 100000), static_cast<int>(random() % 0xFFFF));
        out.write(line.data(), n);
    }
}

}  // namespace bench
