// A scratch working directory for a test: made fresh and empty below the
// test run's scratch root, removed with everything in it when the object goes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// The folder that holds every scratch folder of one run of a test program:
// the test main makes it below the temporary folder and removes it with all
// it holds when the tests have run, whether they passed or not.  The
// processes the run starts (a death test runs the program again for its one
// test) make theirs inside it, so what a process that ended early left there
// goes with it.  Without a root (a program without the test main) scratch
// folders go straight below the temporary folder.
class ScratchRootScope {
public:
    ScratchRootScope();
    ~ScratchRootScope();
    ScratchRootScope(const ScratchRootScope&) = delete;
    ScratchRootScope& operator=(const ScratchRootScope&) = delete;

private:
    std::filesystem::path owned_;  // empty when an outer run owns the root
};

// Where a test makes its scratch folders: the run's root, made when needed.
std::filesystem::path ScratchBase();

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The absolute path of a name inside the directory ("/" separated).
    std::filesystem::path operator/(std::string_view relative) const;

    // Writes the bytes as the whole file (folders on the way are made).
    void Write(std::string_view relative, std::string_view bytes) const;
    // The whole file, or an empty string when it cannot be read.
    std::string Read(std::string_view relative) const;
    bool Exists(std::string_view relative) const;
    void MakeDir(std::string_view relative) const;
    // The names directly inside a folder of the directory, sorted.
    std::string List(std::string_view relative = "") const;
    // How many entries stand directly inside a folder of the directory.
    size_t Count(std::string_view relative = "") const;

private:
    std::filesystem::path path_;
};

// Every regular file below a folder, by its path relative to the folder
// ("/" separated), with its bytes.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder);

// Makes a folder the process's working directory for a scope; the previous
// one comes back at the end.
class WorkingDirScope {
public:
    explicit WorkingDirScope(const std::filesystem::path& dir)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirScope() {
        std::error_code error;
        std::filesystem::current_path(previous_, error);
    }
    WorkingDirScope(const WorkingDirScope&) = delete;
    WorkingDirScope& operator=(const WorkingDirScope&) = delete;

private:
    std::filesystem::path previous_;
};
