// The history export of a large dump beside the system's cp and sort of the
// same file.
//
// A dump of TABULON_BENCH_HISTORY_RECORDS lines (500,000 unless set; about
// 60 MB) is made once in a scratch folder below TABULON_BENCH_DIR (default:
// the temporary folder), its keys in random order and every event one whose
// text is a message of the catalogue (plain, with the port, the point texts,
// the error code or the e-mail details).  Timed, best of the iterations:
//   BM_CpAndSort      cp of the dump, then sort -t<TAB> -k1,1n of it to a file;
//   BM_HistoryExport  mode 1 of the job (read, sort, write the CSV file),
//                     without the progress display's one-second ticks;
//   BM_HistoryExportMemory  the same export in a child process, whose peak
//                     resident size is compared with the dump's size.
// BM_Summary then shows export / (cp + sort) and peak / dump.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/conv_conf.h"
#include "app/model_hooks.h"
#include "app/tabulon_job.h"
#include "foundation/messages/string_manager.h"
#include "history/event_table.h"
#include "managers/accounts/kro_auth_manager.h"

namespace fs = std::filesystem;

namespace {

int64_t RecordCount() {
    const char* n = std::getenv("TABULON_BENCH_HISTORY_RECORDS");
    const long long value = n != nullptr ? std::strtoll(n, nullptr, 10) : 0;
    return value > 0 ? value : 500000;
}

// The codes whose Contents is a message.
std::vector<uint32_t> MessageCodes() {
    std::vector<uint32_t> codes;
    for (const EventTableEntry_t& e : kEventTable) {
        if (e.handler.kind != EventHandlerKind::kFormatter) {
            codes.push_back(e.code);
        }
    }
    return codes;
}

class HistorySite {
public:
    HistorySite() {
        const char* base = std::getenv("TABULON_BENCH_DIR");
        dir_ = fs::path(base != nullptr ? base : fs::temp_directory_path().string()) /
               ("tabulon-history-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "DBdata");
        fs::current_path(dir_);
        WriteDump();
        bytes_ = static_cast<int64_t>(fs::file_size("DBdata/dump.txt"));
    }
    ~HistorySite() {
        std::error_code error;
        fs::current_path(fs::temp_directory_path(), error);
        fs::remove_all(dir_, error);
    }
    int64_t bytes() const { return bytes_; }
    int64_t records() const { return records_; }

private:
    void WriteDump() {
        records_ = RecordCount();
        const std::vector<uint32_t> codes = MessageCodes();
        std::vector<int64_t> keys(static_cast<size_t>(records_));
        std::iota(keys.begin(), keys.end(), int64_t{1});
        std::mt19937_64 random(20);
        std::shuffle(keys.begin(), keys.end(), random);
        std::ofstream out("DBdata/dump.txt", std::ios::binary);
        std::vector<char> line(512);
        for (int64_t key : keys) {
            const uint32_t code = codes[random() % codes.size()];
            const int kind = static_cast<int>(random() % 6);
            const int n = std::snprintf(
                line.data(), line.size(),
                "%lld\t2023%02d%02d%02d%02d%02d\t0\t0\t0\t%u\t%d\t%d\tIndoor unit "
                "%03d\t%d\t%d\t%d\t"
                "mail%03d@site.example\t%d\t%d\tOperator%02d\t%d\t%d\t%d\t%d\n",
                static_cast<long long>(key), static_cast<int>(1 + random() % 12),
                static_cast<int>(1 + random() % 28), static_cast<int>(random() % 24),
                static_cast<int>(random() % 60), static_cast<int>(random() % 60), code, kind,
                kind == 3 ? static_cast<int>(random() % 4700) : static_cast<int>(random() % 1000),
                static_cast<int>(random() % 1000), static_cast<int>(random() % 100),
                static_cast<int>(random() % 100), static_cast<int>(1 + random() % 34),
                static_cast<int>(random() % 1000), static_cast<int>(random() % 22),
                static_cast<int>(random() % 20), static_cast<int>(random() % 100),
                static_cast<int>(random() % 16), static_cast<int>(random() % 64),
                static_cast<int>(random() % 100000), static_cast<int>(random() % 0xFFFF));
            out.write(line.data(), n);
        }
    }

    fs::path dir_;
    int64_t bytes_ = 0;
    int64_t records_ = 0;
};

HistorySite& Site() {
    static HistorySite site;
    return site;
}

CStringManager& Catalogue() {
    static CStringManager catalogue;
    return catalogue;
}

ConvConf_t& Conf() {
    static ConvConf_t conf = [] {
        ConvConf_t c;
        c.mode = 1;
        c.export_time = 1700000000;
        c.period_start = 1690000000;
        c.period_end = 1695000000;
        c.controller_name = u"Site";
        c.version = u"Ver3.12.00";
        c.user_no = 1;
        c.prefs = UserPrefs_t();
        c.include_flag = true;  // every record, those of bit 30 too
        c.files.push_back(u"dump.txt");
        return c;
    }();
    return conf;
}

bool ExportOnce() {
    InstallHistoryFormats();  // the rows' dates, times and temperatures, as at start
    CTabulonJob job(&Conf());
    std::u16string text;
    return job.ExportHistory(&text) == kJobDone;
}

double g_cp_sort_seconds = 0;
double g_export_seconds = 0;
double g_peak_bytes = 0;

double Seconds(benchmark::State&, const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Best(double* best, double seconds) {
    *best = *best == 0 ? seconds : std::min(*best, seconds);
}

void BM_CpAndSort(benchmark::State& state) {
    const char* command =
        "cp DBdata/dump.txt copy.txt && sort -t \"$(printf '\\t')\" -k1,1n DBdata/dump.txt "
        "> sorted.txt";
    for (auto _ : state) {
        bool ok = true;
        Best(&g_cp_sort_seconds, Seconds(state, [&] { ok = std::system(command) == 0; }));
        if (!ok) {
            state.SkipWithError(command);
        }
    }
    fs::remove("copy.txt");
    fs::remove("sorted.txt");
    state.SetBytesProcessed(state.iterations() * Site().bytes());
}

void BM_HistoryExport(benchmark::State& state) {
    for (auto _ : state) {
        bool ok = true;
        Best(&g_export_seconds, Seconds(state, [&] { ok = ExportOnce(); }));
        if (!ok) {
            state.SkipWithError("export failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * Site().bytes());
    state.counters["records"] = static_cast<double>(Site().records());
}

void BM_HistoryExportMemory(benchmark::State& state) {
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(ExportOnce() ? 0 : 1);
        }
        int status = 0;
        struct rusage usage {};
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child || status != 0) {
            state.SkipWithError("export in the child failed");
            continue;
        }
        g_peak_bytes = std::max(g_peak_bytes, static_cast<double>(usage.ru_maxrss) * 1024);
    }
    state.counters["peak_MB"] = g_peak_bytes / 1e6;
    state.counters["dump_MB"] = static_cast<double>(Site().bytes()) / 1e6;
}

void BM_Summary(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.counters["cp_sort_s"] = g_cp_sort_seconds;
    state.counters["export_s"] = g_export_seconds;
    state.counters["time_ratio"] = g_cp_sort_seconds > 0 ? g_export_seconds / g_cp_sort_seconds : 0;
    state.counters["memory_ratio"] = g_peak_bytes / static_cast<double>(Site().bytes());
}

struct Setup {
    Setup() {
        Catalogue();
        CKroAuthManager::create();  // the accounts without an accounts file
        Site();
    }
};

}  // namespace

BENCHMARK(BM_CpAndSort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_HistoryExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_HistoryExportMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Summary)->Iterations(1);

static Setup g_setup;
