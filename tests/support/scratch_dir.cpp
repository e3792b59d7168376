#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::atomic<unsigned> g_counter{0};

// The run's scratch root travels to the processes it starts in this
// environment variable.
constexpr char kRootVariable[] = "TABULON_TEST_SCRATCH_ROOT";

// A name no other folder of the base is likely to have; short, so that the
// paths below it stay short (a socket's path has little room).
std::string UniqueName(std::string_view prefix) {
    std::random_device random;
    std::ostringstream name;
    name << prefix << std::hex
         << (random() ^
             static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()))
         << '-' << g_counter.fetch_add(1);
    return name.str();
}

// The run's scratch root, or null when there is none.
const char* RootOfRun() {
    const char* root = std::getenv(kRootVariable);
    return root != nullptr && *root != '\0' ? root : nullptr;
}

void SetRootVariable(const std::string& value) {
#ifdef _WIN32
    _putenv_s(kRootVariable, value.c_str());
#else
    setenv(kRootVariable, value.c_str(), 1);
#endif
}

// A fresh, empty folder of a unique name below the base; empty on failure.
fs::path MakeUniqueDir(const fs::path& base, std::string_view prefix) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = base / UniqueName(prefix);
        std::error_code error;
        if (fs::create_directory(candidate, error)) {
            return fs::canonical(candidate, error);
        }
    }
    return {};
}

// Removes the folder with all it holds, write permission restored first in
// case a test took it away.
void RemoveTree(const fs::path& path) {
    std::error_code error;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(path, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
    }
    fs::remove_all(path, error);
}

}  // namespace

ScratchRootScope::ScratchRootScope() {
    if (RootOfRun() != nullptr) {
        return;
    }
    owned_ = MakeUniqueDir(fs::temp_directory_path(), "tabulon-test-");
    if (!owned_.empty()) {
        SetRootVariable(owned_.string());
    }
}

ScratchRootScope::~ScratchRootScope() {
    if (!owned_.empty()) {
        RemoveTree(owned_);
    }
}

fs::path ScratchBase() {
    const char* root = RootOfRun();
    return root != nullptr ? fs::path(root) : fs::temp_directory_path();
}

// Inside the run's root a short name will do; beside other programs' folders
// the name says whose it is.
ScratchDir::ScratchDir()
    : path_(MakeUniqueDir(ScratchBase(), RootOfRun() != nullptr ? "" : "tabulon-test-")) {
    if (path_.empty()) {
        ADD_FAILURE() << "no scratch directory could be made";
    }
}

ScratchDir::~ScratchDir() {
    if (!path_.empty()) {
        RemoveTree(path_);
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

std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), folder).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return files;
}
