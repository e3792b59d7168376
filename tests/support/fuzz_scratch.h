// The scratch folder of a fuzz target: made fresh for the process (a name
// no other run has, below TMPDIR when it is set, else the shared-memory
// folder where there is one) and removed with everything in it when the
// process exits.  libFuzzer ends by
// exit, also when -max_total_time is over, so nothing is left behind.
// Header-only: the fuzz targets link the program's code alone.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace fuzz_support {

namespace detail {

inline std::filesystem::path& ScratchPath() {
    static std::filesystem::path path;
    return path;
}

}  // namespace detail

// The folder, made on the first call; the prefix names the target.
inline const std::filesystem::path& ScratchDir(const std::string& prefix) {
    namespace fs = std::filesystem;
    fs::path& path = detail::ScratchPath();
    if (!path.empty()) {
        return path;
    }
    std::error_code error;
    fs::path base = fs::temp_directory_path();  // TMPDIR, else /tmp
    if (std::getenv("TMPDIR") == nullptr && fs::is_directory("/dev/shm", error)) {
        base = "/dev/shm";
    }
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
        const fs::path candidate =
            base / (prefix + "-" + std::to_string(random()) + std::to_string(random()));
        if (fs::create_directory(candidate, error)) {
            path = candidate;
        }
    }
    if (path.empty()) {
        std::abort();
    }
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(detail::ScratchPath(), ignored);
    });
    return path;
}

}  // namespace fuzz_support
