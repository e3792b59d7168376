// The exports with too little memory: the program runs under an address-space
// limit (set in the child before it starts) on a site whose reading and
// writing need more than some of the limits allow.  Wherever the memory runs
// out, a run ends as a finished export (0, the new file) or as an output
// failure (74, the older file as it was, no other file), never by a signal.
// Linux only; a sanitizer's shadow memory does not fit under such a limit,
// so those builds skip (but for the inflated model's status, run without a
// limit).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "points/core/loader/manager_data_test_file.h"
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/energy_e2e_lines.h"
#include "tests/e2e/energy_input_records.h"
#include "tests/e2e/history_e2e_site.h"
#include "tests/support/manager_data_fixture.h"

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
    int status = -1;          // the exit status, or the signal
    uint64_t peak_bytes = 0;  // the most memory the run held at once (its resident size)
};

// Runs the program in the folder with at most limit bytes of address space
// (RLIM_INFINITY: no limit set) and that many export workers, its standard output to /dev/null and
// its standard error to the file err_path.
LimitedEnd RunLimited(const std::string& dir, uint64_t limit, int workers,
                      const std::string& err_path = "/dev/null") {
    const std::string count = std::to_string(workers);
    const pid_t child = fork();
    if (child == 0) {
        const rlimit as{limit, limit};
        const int null = open("/dev/null", O_WRONLY);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (null < 0 || err < 0 || dup2(null, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 ||
            chdir(dir.c_str()) != 0 || setenv("TABULON_EXPORT_WORKERS", count.c_str(), 1) != 0 ||
            (limit != RLIM_INFINITY && setrlimit(RLIMIT_AS, &as) != 0)) {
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
    rusage usage{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    end.exited = WIFEXITED(status);
    end.status = end.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    end.peak_bytes = static_cast<uint64_t>(usage.ru_maxrss) * 1024;  // given in kB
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

// The settings file of an example site (its first twelve lines) in the
// given mode, with the names.
std::string ExampleConf(const std::string& mode, const std::string& names) {
    return mode + "\n0\n-1\n-1\n1796112000\n1793491200\n1796083199\nDemo site\nVer3.12.00\n1\n" +
           "2 0 0 0 0 0 1\n0\n" + names;
}

// The names in turn, count of them in all, one a line.
std::string NamesInTurn(const std::vector<std::string>& names, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += names[static_cast<size_t>(i) % names.size()] + "\n";
    }
    return text;
}

// A dump named many times, also spelled otherwise, is read once, where it
// is first named: 200,000 names of the example sites' dumps are run within
// the memory of one, on every worker count, and save the file of the
// names given once, byte for byte.  (Reading each name anew held every
// read beside the others, some 3.7 GB here.)
TEST_F(MemoryLimitE2e, ADumpNamedManyTimesIsReadOnce) {
    constexpr uint64_t kLimit = uint64_t{256} << 20;
    constexpr int kMany = 200000;
    // The first day's dump, and a dump of the same hours with other values:
    // of two rows with the same time the one read first counts, so the
    // order of the first names decides the file.
    const std::string day1 = "energy/2026-11-01.txt";
    const std::string day1_again = "energy\\2026-11-01.txt";
    const std::string day1_dotted = "./energy//2026-11-01.txt";
    const std::string other = "other.txt";
    const struct {
        const char* site;
        const char* mode;
        const char* target;
        std::string once;  // the names given once
        std::string many;  // the same files named many times
    } cases[] = {
        {"energy", "2", "MngPointData_01112026-30112026.csv", day1 + "\n",
         NamesInTurn({day1, day1_again, day1_dotted}, kMany)},
        {"energy", "2", "MngPointData_01112026-30112026.csv", day1 + "\n" + other + "\n",
         NamesInTurn({day1, other, day1_again, other}, kMany)},
        {"energy", "2", "MngPointData_01112026-30112026.csv", other + "\n" + day1 + "\n",
         NamesInTurn({other, day1}, kMany)},
        // The history export reads the first name only.
        {"history", "1", "History_01112026-30112026.csv", "history.txt\n",
         NamesInTurn({"history.txt"}, kMany)},
    };
    std::vector<std::string> saved;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + ", first names " + c.once.substr(0, 40));
        const ScratchDir site;
        std::filesystem::copy(std::filesystem::path(TABULON_SOURCE_DIR) / "examples" / c.site,
                              site.path(), std::filesystem::copy_options::recursive);
        std::string dump = site.Read("DBdata/" + day1);
        for (size_t at = dump.find("\t24\t"); at != std::string::npos;
             at = dump.find("\t24\t", at)) {
            dump.replace(at, 4, "\t23\t");  // the indoor unit's set points
        }
        site.Write("DBdata/" + other, dump);

        site.Write("DBdata/conv.conf", ExampleConf(c.mode, c.once));
        const LimitedEnd once = RunLimited(site.path().string(), kLimit, 3);
        ASSERT_TRUE(once.exited && once.status == 0) << once.status;
        const std::string expected = site.Read(c.target);
        ASSERT_FALSE(expected.empty());
        saved.push_back(expected);

        site.Write("DBdata/conv.conf", ExampleConf(c.mode, c.many));
        for (const int workers : {1, 3, 16}) {
            std::filesystem::remove(site / c.target);
            const LimitedEnd many = RunLimited(site.path().string(), kLimit, workers);
            EXPECT_TRUE(many.exited && many.status == 0)
                << workers << " workers: status " << many.status;
            EXPECT_EQ(site.Read(c.target), expected) << workers << " workers";
        }
    }
    // The two dumps' order shows in the file.
    EXPECT_NE(saved[1], saved[2]);
}

// Dumps reached through folder links under many names, each spelled
// otherwise (energy/a3/a17/a5/2026-11-01.txt with every aN -> .), are read
// once each, known by the file they open: 20,000 names run within the
// memory of the files, on every worker count, and save the file of the
// names given once, byte for byte.  (Known by their spelling, each name was
// read anew: 200,000 such names held 4 GB; bench/repeated_names_bench.cpp
// runs that many.)
TEST_F(MemoryLimitE2e, DumpsReachedThroughFolderLinksAreReadOnce) {
    constexpr uint64_t kLimit = uint64_t{256} << 20;
    constexpr int kLinks = 30;
    constexpr int kMany = 20000;
    const ScratchDir site;
    std::filesystem::copy(std::filesystem::path(TABULON_SOURCE_DIR) / "examples" / "energy",
                          site.path(), std::filesystem::copy_options::recursive);
    // The day's dump grows to some 4 MB with the rows of points the model
    // does not manage: read anew for each of its 900 spellings, the names
    // would need 3.6 GB.
    std::string day = site.Read("DBdata/energy/2026-11-01.txt");
    for (int point = 900000; day.size() < (size_t{4} << 20); ++point) {
        for (int hour = 0; hour < 24; ++hour) {
            day +=
                std::to_string(point) + "\t202611010" + std::to_string(hour % 10) + "0000\t1\t2\n";
        }
    }
    site.Write("DBdata/energy/2026-11-01.txt", day);
    std::string other = day;
    for (size_t at = other.find("\t24\t"); at != std::string::npos; at = other.find("\t24\t", at)) {
        other.replace(at, 4, "\t23\t");  // the indoor unit's set points
    }
    site.Write("DBdata/other.txt", other);
    for (int n = 0; n < kLinks; ++n) {
        std::filesystem::create_directory_symlink(".",
                                                  site / ("DBdata/energy/a" + std::to_string(n)));
        std::filesystem::create_directory_symlink(".", site / ("DBdata/b" + std::to_string(n)));
    }
    // The i-th spelling of a name through the links of the stem.
    const auto through = [](const std::string& stem, int i, const std::string& file) {
        return stem + std::to_string(i % kLinks) + "/" + stem.substr(stem.rfind('/') + 1) +
               std::to_string(i / kLinks % kLinks) + "/" + file;
    };
    const std::string target = "MngPointData_01112026-30112026.csv";
    const struct {
        const char* what;
        std::string once;
        bool other_first;
    } cases[] = {
        {"the first day", "energy/2026-11-01.txt\n", false},
        {"the first day, then the other dump", "energy/2026-11-01.txt\nother.txt\n", false},
        {"the other dump, then the first day", "other.txt\nenergy/2026-11-01.txt\n", true},
    };
    std::vector<std::string> saved;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        site.Write("DBdata/conv.conf", ExampleConf("2", c.once));
        std::filesystem::remove(site / target);
        const LimitedEnd once = RunLimited(site.path().string(), kLimit, 3);
        ASSERT_TRUE(once.exited && once.status == 0) << once.status;
        const std::string expected = site.Read(target);
        saved.push_back(expected);

        const bool with_other = c.once.find("other") != std::string::npos;
        std::string many;
        for (int i = 0; i < kMany; ++i) {
            const std::string first_day = through("energy/a", i, "2026-11-01.txt");
            const std::string again = through("b", i, "other.txt");
            if (!with_other) {
                many += first_day + "\n";
            } else {
                many += c.other_first ? again + "\n" + first_day + "\n"
                                      : first_day + "\n" + again + "\n";
            }
        }
        site.Write("DBdata/conv.conf", ExampleConf("2", many));
        for (const int workers : {1, 3, 16}) {
            std::filesystem::remove(site / target);
            const LimitedEnd end = RunLimited(site.path().string(), kLimit, workers);
            EXPECT_TRUE(end.exited && end.status == 0) << workers << " workers: " << end.status;
            EXPECT_EQ(site.Read(target), expected) << workers << " workers";
        }
    }
    EXPECT_NE(saved[1], saved[2]);  // the files' order shows
}

// The example sites, tiny exports, under every limit of a table from 120 to
// 400 MB, and the limits where a worker thread once could not start (each
// thread's heap arena took the room of the stacks): each run saves its file.
// A thread that cannot start leaves its work to the threads that did, or to
// the calling thread.  Under the least limits the memory may run out once
// the model is built: such a run ends 74 with the older file as it was,
// never with the fatal error's 70.
TEST_F(MemoryLimitE2e, TinyExportsSaveUnderEveryLimitAndNeverEndFatally) {
    std::vector<uint64_t> saving_limits;
    for (uint64_t mb = 120; mb <= 400; mb += 20) {
        saving_limits.push_back(mb);
    }
    for (const uint64_t mb : {110, 168, 296, 300, 304, 308}) {
        saving_limits.push_back(mb);
    }
    const struct {
        const char* site;
        const char* target;
    } sites[] = {
        {"energy", "MngPointData_01112026-30112026.csv"},
        {"history", "History_01112026-30112026.csv"},
    };
    constexpr char kOlder[] = "an older file";
    for (const auto& example : sites) {
        SCOPED_TRACE(example.site);
        const ScratchDir site;
        std::filesystem::copy(std::filesystem::path(TABULON_SOURCE_DIR) / "examples" / example.site,
                              site.path(), std::filesystem::copy_options::recursive);
        for (const uint64_t mb : saving_limits) {
            for (const int workers : {1, 3, 16}) {
                site.Write(example.target, kOlder);
                const LimitedEnd end = RunLimited(site.path().string(), mb << 20, workers);
                EXPECT_TRUE(end.exited && end.status == 0)
                    << mb << " MB, " << workers << " workers: status " << end.status;
                EXPECT_NE(site.Read(example.target), kOlder) << mb << " MB, " << workers;
            }
        }
        for (uint64_t mb = 60; mb <= 72; mb += 2) {
            for (int round = 0; round < 3; ++round) {
                for (const int workers : {3, 16}) {
                    site.Write(example.target, kOlder);
                    const LimitedEnd end = RunLimited(site.path().string(), mb << 20, workers);
                    ASSERT_TRUE(end.exited) << mb << " MB: signal " << end.status;
                    EXPECT_TRUE(end.status == 0 || end.status == 74)
                        << mb << " MB, " << workers << " workers: status " << end.status;
                    EXPECT_EQ(site.Read(example.target) == kOlder, end.status == 74) << mb;
                }
            }
        }
    }
}

// A model of 2,000 inputs is built while the dumps' read-ahead reads 30
// dumps of theirs (36 MB) beside it.  Under limits where one of the two must
// go without, the memory is the export's: the build goes on and the run
// ends saved or as an output failure, never through the start's fatal exit,
// whichever takes the memory first.
TEST_F(MemoryLimitE2e, TheReadAheadBesideTheModelsBuildIsTheExportsMemory) {
    constexpr int32_t kPoints = 2000;
    std::vector<std::string> records;
    std::vector<std::pair<int64_t, int64_t>> members;
    for (int32_t id = 1; id <= kPoints; ++id) {
        const std::u16string name =
            u"Input " + std::u16string(1, static_cast<char16_t>(u'A' + id % 26));
        records.push_back(id % 2 == 1 ? DigitalInput(id, name, 0) : PulseInput(id, name));
        members.emplace_back(2, id);
    }
    mdp::File model;
    model.points = mdp::Block("BlockPnt", records);
    model.areas = mdp::Block(
        "BlockArea", {mdp::AreaItem(0, u"", {{1, 4}}, -1), mdp::AreaItem(4, u"Inputs", members)});
    WriteManagerData(site_.path(), model.Text());
    std::string names;
    for (int day = 1; day <= 30; ++day) {
        std::string dump;
        char line[64];
        for (int hour = 0; hour < 24; ++hour) {
            for (int32_t id = 1; id <= kPoints; ++id) {
                std::snprintf(line, sizeof line, "%d\t202308%02d%02d0000\t%d\t%d\n", id, day, hour,
                              (id + hour) % 61, hour % 7);
                dump += line;
            }
        }
        const std::string name = "day" + std::to_string(day) + ".txt";
        site_.Write("DBdata/" + name, dump);
        names += name + "\n";
    }
    Conf(LongFormConf("2", names));
    const std::string files = std::string("DBdata ") + kEnergyFileName;
    for (const uint64_t mb : {225, 250}) {
        for (int round = 0; round < 4; ++round) {
            for (const int workers : {3, 16}) {
                site_.Write(kEnergyFileName, "an older file");
                const LimitedEnd end = RunLimited(site_.path().string(), mb << 20, workers);
                const std::string what =
                    std::to_string(mb) + " MB, " + std::to_string(workers) + " workers";
                ASSERT_TRUE(end.exited) << what << ": ended by signal " << end.status;
                ASSERT_TRUE(end.status == 0 || end.status == 74)
                    << what << ": status " << end.status;
                EXPECT_EQ(site_.List(), files) << what;
                EXPECT_EQ(site_.Read(kEnergyFileName) == "an older file", end.status == 74) << what;
            }
        }
    }
}

// A gzip member of that many zero bytes, as a compressed model that
// inflates to far more than its own size.
std::string GzipOfZeros(uint64_t bytes) {
    z_stream stream{};
    std::string gz;
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return gz;
    }
    const std::string zeros(size_t{1} << 20, '\0');
    std::string out(size_t{1} << 16, '\0');
    uint64_t left = bytes;
    int flush = Z_NO_FLUSH;
    do {
        if (stream.avail_in == 0 && flush == Z_NO_FLUSH) {
            const uint64_t piece = std::min<uint64_t>(left, zeros.size());
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
            stream.avail_in = static_cast<uInt>(piece);
            left -= piece;
            flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        if (deflate(&stream, flush) == Z_STREAM_ERROR) {
            break;
        }
        gz.append(out.data(), out.size() - stream.avail_out);
    } while (stream.avail_out == 0 || stream.avail_in != 0 || flush == Z_NO_FLUSH);
    deflateEnd(&stream);
    return gz;
}

// A compressed model of a few hundred kB that inflates to 320 MB is refused
// as a model that cannot be read (status 3), and its inflated buffer costs
// about its own size on the way: the run's peak is within 1.25 times what
// was inflated above the peak of a run whose model inflates to 1 MB.  (Its
// buffer grew by copies once: the peak was 1.75 times.)  A sanitizer's
// allocator copies every growth and adds its shadow, so there only the
// status is checked.
TEST(InflatedModelE2e, ALargeInflatedModelIsRefusedWithinAboutItsOwnSize) {
    constexpr uint64_t kInflated = uint64_t{320} << 20;
    uint64_t peaks[2] = {};
    const uint64_t sizes[2] = {uint64_t{1} << 20, kInflated};
    for (int i = 0; i < 2; ++i) {
        const ScratchDir site;
        site.Write("DBdata/sflfs/FLASH/ManagerData.mpd.gz", GzipOfZeros(sizes[i]));
        site.Write("DBdata/conv.conf", LongFormConf("2", "day.txt\n"));
        site.Write("DBdata/day.txt", "1\t20230801000000\t1\t1\n");
        const LimitedEnd end = RunLimited(site.path().string(), RLIM_INFINITY, 3);
        ASSERT_TRUE(end.exited) << sizes[i] << ": signal " << end.status;
        EXPECT_EQ(end.status, 3) << sizes[i];
        peaks[i] = end.peak_bytes;
    }
#if !defined(TABULON_E2E_SANITIZED)
    EXPECT_LE(peaks[1], peaks[0] + kInflated * 5 / 4)
        << "peak " << (peaks[1] >> 20) << " MB, of a small model " << (peaks[0] >> 20) << " MB";
#else
    (void)peaks;
#endif
}

}  // namespace
