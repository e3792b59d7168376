// Reading the sections of 100,000 point records from memory: a text-block
// file of digital points ("PCom", "Rep", "Lim", "Wat", "D"), every tenth
// with a trend ring ("TT") and every tenth an analog point ("PCom",
// "AiCom", "AiWat"), written once by the savers, then read from the
// stream's memory (the open, which reads and inflates the file, is not
// timed).  Reported as bytes of text per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "foundation/files/ffs_ops.h"
#include "foundation/files/utl_ffs_stream.h"
#include "platform/host_file.h"
#include "points/core/textblock/block_frame.h"
#include "points/core/textblock/block_lines.h"
#include "points/core/textblock/delta_series.h"
#include "points/core/textblock/point_sections.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kRecords = 100000;
constexpr const char* kPath = "/FLASH/ManagerData.mpd";
// Both lines carry their own line feed, so Write passes them on unchanged and Read compares the
// whole line, line feed included.
constexpr BlockName kDigital{"Dio\n", ":Dio\n"};
constexpr BlockName kAnalog{"Ai\n", ":Ai\n"};

// One scratch object serves every record. It has room for the sections of both kinds; a record
// writes or reads only those of its own kind and leaves the rest as they were.
struct Point {
    PCom_t pcom;
    Rep_t rep;
    Lim_t lim;
    Wat_t wat;
    DailyData_t daily[kDailyEntries];
    TrendRing_t ring;
    AiCom_t aicom;
    AiWat_t aiwat;
};

// The random numbers are drawn in the same order and count for every record, whatever its kind, so
// one seed gives the same points each time. The wat member is not set here and keeps what the
// object was made with.
void Fill(Point& p, int32_t i, std::mt19937& random) {
    p.pcom.mgmtpt_id = 100000 + i;
    p.pcom.port_no = i % 8;
    p.pcom.concent_addr = i % 64;
    // Records 1, 11, 21 and so on get a ring, while Write makes 9, 19, 29 analog, so the two never
    // meet: 10,000 with a ring, 10,000 analog and 80,000 plain digital.
    p.pcom.trend_flag = i % 10 == 1 ? 1 : 0;
    const std::u16string name = u"Point " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
    // Only the characters are copied, without a terminator. Each name has seven of them, 14 bytes,
    // so it covers the one before exactly.
    std::memcpy(p.pcom.mgmtpt_name, name.data(), name.size() * 2);
    p.rep = {static_cast<int32_t>(random() % 1000000), static_cast<int32_t>(random() % 5000), 0, 0};
    for (int32_t d = 0; d < kDailyEntries; ++d) {
        p.daily[d] = {1700000000 + 86400 * d, static_cast<int32_t>(random() % 50),
                      static_cast<int32_t>(random() % 86400),
                      static_cast<int32_t>(random() % 3600)};
    }
    for (int32_t e = 0; e < kTrendRingSize; ++e) {
        p.ring.entries[e] = {1700000000 + 300 * e, static_cast<int32_t>(random() % 100)};
    }
    p.aicom = {5, 1, 0, 0, 0.0f, 100.0f, 1023, 1, 0, {u'd', u'e', u'g'}, {u'T'}};
    p.aiwat = {0, 60, 80.0f, 10.0f, 5.0f, 1, 1};
}

// The chain stops at the first piece that fails to save. Its order is the order in the file and
// has to stay in step with Read.
bool Write(CUtlFFSStream& s, const Point& p, int32_t i) {
    if (i % 10 == 9) {
        return WriteLine(s, ":S\n") && WriteLine(s, kAnalog.name_line) && WriteInt(s, 0) &&
               SavePComBlock(p.pcom, s) && SaveAiComBlock(p.aicom, s) &&
               SaveAiWatBlock(p.aiwat, s) && WriteLine(s, kAnalog.end_line);
    }
    return WriteLine(s, ":S\n") && WriteLine(s, kDigital.name_line) && WriteInt(s, 0) &&
           SavePComBlock(p.pcom, s) && SaveRepBlock(p.rep, s) && SaveLimBlock(p.lim, s) &&
           SaveWatBlock(p.wat, s) && SaveDBlock(p.daily, s) &&
           (p.pcom.trend_flag == 0 || SaveTTBlock(p.ring, s)) && WriteLine(s, kDigital.end_line);
}

// The record frame is the point loader's; here it only frames the sections.
bool Read(CUtlFFSStream& s, Point& p) {
    if (ExpectLine(s, ":S\n") == 0) {
        return false;
    }
    char kind[kKindLineLimit + 1];
    if (ReadTextLine(s, kind, kKindLineLimit) < 0 || ReadInt(s) != 0 ||
        LoadPComBlock(s, p.pcom) == 0) {
        return false;
    }
    // What is not analog is read as digital without a further check of the kind; a wrong record
    // shows only when a section or the end line does not match.
    if (std::strcmp(kind, kAnalog.name_line) == 0) {
        return LoadAiComBlock(s, p.aicom) && LoadAiWatBlock(s, p.aiwat) &&
               ExpectLine(s, kAnalog.end_line);
    }
    // The flag comes from the PCom block just read, so it is known whether a ring follows before
    // the stream reaches it.
    return LoadRepBlock(s, p.rep) && LoadLimBlock(s, p.lim) && LoadWatBlock(s, p.wat) &&
           LoadDBlock(s, p.daily, kDailyEntries) &&
           (p.pcom.trend_flag == 0 || LoadTTBlock(s, p.ring)) && ExpectLine(s, kDigital.end_line);
}

// Makes the file once; its text size.
int64_t PrepareFile(const fs::path& root) {
    fs::create_directories(root / "FLASH");
    FfsSetRoot(platform::Utf8ToUtf16(root.string()).c_str());
    char format[1024];
    CUtlFFSStream out(format, sizeof format);
    if (out.Open("w", kPath) != 0) {
        return -1;
    }
    std::mt19937 random(7);
    auto point = std::make_unique<Point>();
    for (int32_t i = 0; i < kRecords; ++i) {
        Fill(*point, i, random);
        if (!Write(out, *point, i)) {
            return -1;
        }
    }
    const int64_t size = out.GetSize();
    return out.Close() == 0 ? size : -1;
}

void BM_ReadPointSections(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / "textblock_bench";
    // The library may enter this function several times while it settles the iteration count; the
    // static keeps the file and its size from the first entry.
    static const int64_t size = PrepareFile(root);
    // Being static, it removes the folder at process exit and not between entries, also when
    // writing the file failed.
    static const struct Cleanup {
        fs::path root;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(root, ignored);
        }
    } cleanup{root};
    if (size < 0) {
        state.SkipWithError("the sample file cannot be written");
        return;
    }
    auto point = std::make_unique<Point>();
    for (auto _ : state) {
        state.PauseTiming();
        CUtlFFSStream in;
        if (in.Open("r", kPath) != 0) {
            state.SkipWithError("the sample file does not open");
            return;
        }
        state.ResumeTiming();
        int32_t records = 0;
        while (records < kRecords && Read(in, *point)) {
            ++records;
        }
        if (records != kRecords) {
            state.SkipWithError("a record did not read back");
            return;
        }
        benchmark::DoNotOptimize(point->pcom.mgmtpt_id);
        state.PauseTiming();
        // A file opened to read loses nothing on close.
        (void)in.Close();
        // The timer has to run again here, since the next iteration begins by pausing it.
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["text_MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_ReadPointSections)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
