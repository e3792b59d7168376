#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::atomic<unsigned> g_counter{0};

std::string UniqueName() {
    std::random_device random;
    std::ostringstream name;
    name << "tabulon-test-" << std::hex << random() << '-' << g_counter.fetch_add(1) << '-'
         << std::chrono::steady_clock::now().time_since_epoch().count();
    return name.str();
}

}  // namespace

ScratchDir::ScratchDir() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() / UniqueName();
        std::error_code error;
        if (fs::create_directory(candidate, error)) {
            path_ = fs::canonical(candidate);
            return;
        }
    }
    ADD_FAILURE() << "no scratch directory could be made";
}

ScratchDir::~ScratchDir() {
    if (!path_.empty()) {
        std::error_code error;
        // Restore write permission in case a test took it away, so all goes.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
        for (auto it = fs::recursive_directory_iterator(path_, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_directory(error)) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
            }
        }
        fs::remove_all(path_, error);
    }
}

fs::path ScratchDir::operator/(std::string_view relative) const {
    return path_ / fs::path(relative);
}

void ScratchDir::Write(std::string_view relative, std::string_view bytes) const {
    const fs::path file = *this / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << file;
}

std::string ScratchDir::Read(std::string_view relative) const {
    std::ifstream in(*this / relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool ScratchDir::Exists(std::string_view relative) const {
    std::error_code error;
    return fs::exists(*this / relative, error);
}

void ScratchDir::MakeDir(std::string_view relative) const {
    fs::create_directories(*this / relative);
}

std::string ScratchDir::List(std::string_view relative) const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(*this / relative, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& n : names) {
        joined += joined.empty() ? "" : " ";
        joined += n;
    }
    return joined;
}

size_t ScratchDir::Count(std::string_view relative) const {
    std::error_code error;
    size_t count = 0;
    for (auto it = fs::directory_iterator(*this / relative, error);
         !error && it != fs::directory_iterator(); it.increment(error)) {
        ++count;
    }
    return count;
}
