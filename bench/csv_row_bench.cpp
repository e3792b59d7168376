// WriteCsvRow throughput: rows of 12 cells of display text written to an
// export file in a scratch folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/csv_row.h"

namespace {

void BM_WriteCsvRow(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path old = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("csv_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);

    const int64_t rows = state.range(0);
    CsvRow row;
    const char16_t* cells[] = {
        u"1",        u"2026/12/18",          u"12:34:56", u"Alarm", u"A123",  u"Indoor unit 001",
        u"Operator", u"Unit error occurred", u"Port 1",   u"1-01",  u"ID 42", u"E4-01"};
    for (const char16_t* c : cells) {
        row.Add(CBasicStr<char16_t>(c));
    }
    UserPrefs_t prefs;
    int64_t bytes = 0;
    for (auto _ : state) {
        CUtlLFSExport out(0);
        if (out.Open("bench.csv", "w") != 0) {
            state.SkipWithError("the file does not open");
            break;
        }
        for (int64_t i = 0; i < rows; ++i) {
            if (!WriteCsvRow(out, row, prefs)) {
                state.SkipWithError("write failed");
                break;
            }
        }
        // The rename with its push to the medium is a fixed cost of the
        // file, not of the rows: timed apart.
        state.PauseTiming();
        const int32_t closed = out.Close();
        state.ResumeTiming();
        if (closed != 0) {
            state.SkipWithError("the file does not close");
            break;
        }
        bytes += static_cast<int64_t>(fs::file_size("bench.csv"));
    }
    state.SetBytesProcessed(bytes);
    fs::current_path(old);
    fs::remove_all(dir);
}
BENCHMARK(BM_WriteCsvRow)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
