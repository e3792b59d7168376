// The exports with too little memory: the program runs under an address-space
// limit (set in the child before it starts) on a site whose reading and
// writing need more than some of the limits allow.  Wherever the memory runs
// out, a run ends as a finished export (0, the new file) or as an output
// failure (74, the older file as it was, no other file), never by a signal.
// Linux only; a sanitizer's shadow memory does not fit under such a limit,
// so those builds skip.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/e2e/e2e_site.h"
#include "tests/e2e/energy_e2e_lines.h"
#include "tests/e2e/history_e2e_site.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TABULON_E2E_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define TABULON_E2E_SANITIZED 1
#endif
#endif

namespace {

struct LimitedEnd {
    bool exited = false;
    int status = -1;  // the exit status, or the signal
};

// Runs the program in the folder with at most limit bytes of address space
// and that many export workers, its standard output to /dev/null and its
// standard error to the file err_path.
LimitedEnd RunLimited(const std::string& dir, uint64_t limit, int workers,
                      const std::string& err_path) {
    const std::string count = std::to_string(workers);
    const pid_t child = fork();
    if (child == 0) {
        const rlimit as{limit, limit};
        const int null = open("/dev/null", O_WRONLY);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (null < 0 || err < 0 || dup2(null, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 ||
            chdir(dir.c_str()) != 0 || setenv("TABULON_EXPORT_WORKERS", count.c_str(), 1) != 0 ||
            setrlimit(RLIMIT_AS, &as) != 0) {
            _exit(127);
        }
        execl(TABULON_BINARY, TABULON_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    LimitedEnd end;
    if (child < 0) {
        return end;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    end.exited = WIFEXITED(status);
    end.status = end.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return end;
}

class MemoryLimitE2e : public E2eSite {
protected:
    void SetUp() override {
#if !defined(__linux__) || defined(TABULON_E2E_SANITIZED)
        GTEST_SKIP() << "an address-space limit needs Linux and a build without sanitizer";
#endif
        E2eSite::SetUp();
    }

    // Runs the site's export under limits of the given multiples of its
    // input's size, with 1, 3 and 16 workers, a file of the target's name
    // in place before each run.  A run that ends 74 says that the memory
    // ran out.
    void RunUnderLimits(const std::string& target, uint64_t input_bytes) {
        ScratchDir logs;
        constexpr char kOlder[] = "an older file";
        const std::string files = "DBdata " + target;
        int ended_74 = 0;
        for (const uint64_t times : {2, 3, 4, 6, 8, 12, 16}) {
            for (const int workers : {1, 3, 16}) {
                site_.Write(target, kOlder);
                const LimitedEnd end = RunLimited(site_.path().string(), input_bytes * times,
                                                  workers, (logs / "err").string());
                const std::string what =
                    std::to_string(times) + " x input, " + std::to_string(workers) + " workers";
                ASSERT_TRUE(end.exited) << what << ": ended by signal " << end.status;
                ASSERT_TRUE(end.status == 0 || end.status == 74)
                    << what << ": status " << end.status;
                EXPECT_EQ(site_.List(), files) << what;  // no temporary file left
                if (end.status == 0) {
                    EXPECT_NE(site_.Read(target), kOlder) << what;
                } else {
                    ++ended_74;
                    EXPECT_EQ(site_.Read(target), kOlder) << what;
                    const std::string err = logs.Read("err");
                    EXPECT_EQ(err.rfind("the memory ran out", 0), 0u) << what << ": " << err;
                    EXPECT_EQ(err.substr(err.find('\n') + 1), kOutputError) << what;
                }
            }
        }
        // The smallest limits are below what the export needs.
        EXPECT_GT(ended_74, 0);
    }
};

// A dump of that many lines whose keys run backwards, so the reading sorts
// them; its bytes.
uint64_t WriteHistoryDump(const ScratchDir& site, int32_t lines) {
    std::string dump;
    DumpRecord record;
    record.object_name = "Indoor unit 001";
    record.source_name = "Operator";
    for (int32_t i = lines; i > 0; --i) {
        record.key = std::to_string(i);
        record.value1 = std::to_string(i % 1000);
        dump += record.Line();
    }
    site.Write("DBdata/dump.txt", dump);
    return dump.size();
}

TEST_F(MemoryLimitE2e, HistoryExportEndsSavedOrAsAnOutputError) {
    const uint64_t bytes = WriteHistoryDump(site_, 150000);
    Conf(HistoryConf().Text());
    RunUnderLimits(kHistoryFile, bytes);
}

// Dumps whose keys run backwards within each, read ahead from the start and
// sorted even though the site has no managed point to write.
TEST_F(MemoryLimitE2e, EnergyExportEndsSavedOrAsAnOutputError) {
    std::string names;
    uint64_t bytes = 0;
    for (int file = 0; file < 8; ++file) {
        std::string dump;
        for (int32_t key = 40000; key > 0; --key) {
            dump +=
                std::to_string(key) + "\t202308010" + std::to_string(file) + "0000\t12.5\ttrue\n";
        }
        const std::string name = "day" + std::to_string(file) + ".txt";
        site_.Write("DBdata/" + name, dump);
        names += name + "\n";
        bytes += dump.size();
    }
    Conf(LongFormConf("2", names));
    RunUnderLimits(kEnergyFileName, bytes);
}

}  // namespace
