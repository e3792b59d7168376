// The processors this process may use, as the POSIX host says: the
// affinity mask and the CPU quota of the unified control-group hierarchy.
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/cpu_quota.h"
#include "platform/thread.h"

namespace platform {

namespace {

// The processors of the calling thread's affinity mask; 0 when it cannot
// be read.  The mask is sized up until it holds every processor the kernel
// knows.
int32_t AffinityProcessors() {
    for (int size = 1024; size <= (1 << 20); size *= 2) {
        cpu_set_t* set = CPU_ALLOC(static_cast<size_t>(size));
        if (set == nullptr) {
            return 0;
        }
        const size_t bytes = CPU_ALLOC_SIZE(static_cast<size_t>(size));
        CPU_ZERO_S(bytes, set);
        if (::sched_getaffinity(0, bytes, set) == 0) {
            const int count = CPU_COUNT_S(bytes, set);
            CPU_FREE(set);
            return count;
        }
        const int error = errno;
        CPU_FREE(set);
        if (error != EINVAL) {
            return 0;
        }
    }
    return 0;
}

// The first line of a small text file, empty when it cannot be read.
std::string FirstLine(const std::string& path) {
    std::string line;
    if (FILE* file = std::fopen(path.c_str(), "re")) {
        char buffer[4096];
        if (std::fgets(buffer, sizeof buffer, file) != nullptr) {
            line = buffer;
        }
        std::fclose(file);
    }
    return line;
}

// The smallest CPU quota of the process's control group and of the groups
// above it, in whole processors; 0 when none is set (or the unified
// hierarchy is not mounted at its usual place).
int32_t QuotaProcessors() {
    std::string group;
    if (FILE* file = std::fopen("/proc/self/cgroup", "re")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
            const std::string line = buffer;
            if (line.rfind("0::", 0) == 0) {
                group = line.substr(3);
                break;
            }
        }
        std::fclose(file);
    }
    while (!group.empty() && (group.back() == '\n' || group.back() == '/')) {
        group.pop_back();
    }
    if ((!group.empty() && group.front() != '/') || group.find("/..") != std::string::npos) {
        return 0;
    }
    int32_t least = 0;
    while (true) {
        const int32_t quota = CpuQuotaProcessors(FirstLine("/sys/fs/cgroup" + group + "/cpu.max"));
        if (quota > 0 && (least == 0 || quota < least)) {
            least = quota;
        }
        if (group.empty()) {
            return least;
        }
        group.resize(group.rfind('/'));
    }
}

}  // namespace

int32_t UsableProcessorCount() {
    int32_t count = AffinityProcessors();
    if (count <= 0) {
        const unsigned cores = std::thread::hardware_concurrency();
        count = cores == 0 ? 1 : static_cast<int32_t>(std::min<unsigned>(cores, 1u << 20));
    }
    if (const int32_t quota = QuotaProcessors(); quota > 0) {
        count = std::min(count, quota);
    }
    return std::max(count, int32_t{1});
}

}  // namespace platform
