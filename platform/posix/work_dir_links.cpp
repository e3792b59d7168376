#include "platform/work_dir_links.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/host_file.h"

namespace platform {

namespace {

struct FreeDeleter {
    void operator()(char* p) const { ::free(p); }
};

// The physical path of the working directory; empty when it cannot be had.
std::string WorkingDir() {
    std::unique_ptr<char, FreeDeleter> dir(::getcwd(nullptr, 0));
    return dir ? std::string(dir.get()) : std::string();
}

bool IsWithin(const std::string& path, const std::string& dir) {
    if (dir == "/") {
        return !path.empty() && path.front() == '/';
    }
    return path.compare(0, dir.size(), dir) == 0 &&
           (path.size() == dir.size() || path[dir.size()] == '/');
}

}  // namespace

bool HostFolderLeavesWorkingDir(std::u16string_view path) {
    const std::string name = Utf16ToUtf8(path);
    const size_t last = name.rfind('/');
    if (last == std::string::npos) {
        return false;  // the file sits in the working directory itself
    }
    std::string work_dir;
    for (size_t end = name.find('/'); end != std::string::npos && end <= last;
         end = name.find('/', end + 1)) {
        if (end == 0 || name[end - 1] == '/') {
            continue;  // an empty component
        }
        const std::string folder = name.substr(0, end);
        struct stat st;
        if (::lstat(folder.c_str(), &st) != 0) {
            return false;
        }
        if (!S_ISLNK(st.st_mode)) {
            continue;
        }
        if (work_dir.empty()) {
            work_dir = WorkingDir();
            if (work_dir.empty()) {
                return true;  // nothing to compare with: the link is refused
            }
        }
        std::unique_ptr<char, FreeDeleter> real(::realpath(folder.c_str(), nullptr));
        if (!real || !IsWithin(real.get(), work_dir)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
