// The scratch folder of the history benchmarks: below TABULON_BENCH_DIR
// (default: the temporary folder), with the input folder and a settings file
// of mode 1 (user 1, English, the dump "dump.txt"); removed at the end.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

// A positive number from the environment, or the fallback.
inline int64_t EnvNumber(const char* name, int64_t fallback) {
    const char* n = std::getenv(name);
    const long long value = n != nullptr ? std::strtoll(n, nullptr, 10) : 0;
    return value > 0 ? value : fallback;
}

class HistoryBenchFolder {
public:
    // include_optional: the records of bit 30 are exported too.
    HistoryBenchFolder(const std::string& name, bool include_optional) {
        const char* base = std::getenv("TABULON_BENCH_DIR");
        dir_ = std::filesystem::path(base != nullptr ? base
                                                     : std::filesystem::temp_directory_path()) /
               (name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "DBdata");
        std::ofstream(dir_ / "DBdata/conv.conf", std::ios::binary)
            << "1\n0\n-1\n-1\n1700000000\n1690000000\n1695000000\nSite\nVer3.12.00\n1\n"
               "2 0 0 0 0 0 1\n"
            << (include_optional ? "1" : "0") << "\ndump.txt\n";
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

}  // namespace bench
